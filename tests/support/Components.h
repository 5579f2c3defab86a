#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace testing_support {

// A form's control or timer by the name the form gives it (the old library's
// FindComponent). Throws when there is none of that kind, which fails the test.
template <class Component> Component* component(const QObject& form, const char* name)
{
    auto* found = form.findChild<Component*>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("no component ") + name + " of the kind asked for");
    return found;
}

} // namespace testing_support

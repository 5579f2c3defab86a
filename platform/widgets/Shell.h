#pragma once

#include <QString>

namespace platform {

// The system's shell: opens a document or an address with the "open" verb, in
// whatever program the desktop has for it. Whether anything opened is not
// reported, as the old shell's answer was not looked at either.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& address) = 0;
};

// The desktop's shell (QDesktopServices); on Linux, the default handler of the
// address's scheme.
class DesktopShell : public Shell {
public:
    void open(const QString& address) override;
};

} // namespace platform

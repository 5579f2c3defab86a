#pragma once

#include <QString>

namespace platform {

// The system's shell: opens a document or an address with the "open" verb in the
// desktop's program for it. Success is not reported: the old shell's answer went unread.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& address) = 0;
};

// The desktop's shell (QDesktopServices); on Linux, the default handler of the address's scheme.
class DesktopShell : public Shell {
public:
    void open(const QString& address) override;
};

} // namespace platform

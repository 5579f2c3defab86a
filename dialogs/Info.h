#pragma once

#include "platform/widgets/Form.h"
#include "platform/widgets/Shell.h"

#include "ui_TFormInfo.h"

// Pointer slot of the hand shown over the links.
inline constexpr int crHandCursor = 101;

// The About box: the program's icon, name, version and credit, and two links
// that the system's shell opens (the author's e-mail address and web page).
class TFormInfo : public platform::Form {
    Q_OBJECT

public:
    explicit TFormInfo(QWidget* parent = nullptr);

    // Where the links are opened; the desktop's shell unless replaced (tests record instead). Not owned.
    void setShell(platform::Shell* shell) { shell_ = shell ? shell : &desktopShell_; }

private:
    static const QString emailAddress;
    static const QString webAddress;

    Ui::TFormInfo ui_;

    void FormCreate();
    void CommentsClick();
    void Label1Click();
    void ButtonOKClick();

    platform::DesktopShell desktopShell_;
    platform::Shell* shell_ = &desktopShell_;
};

extern TFormInfo* FormInfo;

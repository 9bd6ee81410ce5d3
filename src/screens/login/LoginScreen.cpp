/*
 * Builds the login page as a PageFrame whose content rebuild() creates anew each time the form
 * mode changes. Typed values live in m_values, and each InputField writes back to it through a
 * pointer, so text survives a rebuild. confirm hands the current mode's values to the matching
 * controller; its success callbacks hold a QPointer to the page and skip their page work once the
 * page is gone. A Countdown owned by the page drives the resend row through setTimerText, and
 * m_timerText keeps the last text so that a newly built row starts with it.
 */
#include "screens/login/LoginScreen.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Countdown.h"
#include "controllers/account/LoginController.h"
#include "controllers/account/ResetPasswordController.h"
#include "controllers/account/SendResetCodeController.h"
#include "controllers/account/SignUpController.h"
#include "screens/login/ResendCountdownRow.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "controllers/session/StoredUser.h"
#include "viewkit/Styles.h"
#include "store/SessionStore.h"
#include "validation/Validator.h"
#include "viewkit/PageFrame.h"
#include "viewkit/BackButtonRow.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/DetailText.h"
#include "viewkit/Fonts.h"
#include "viewkit/InputField.h"

namespace {

// A line, the word "Or", a line.
class OrDivider : public KitView
{
public:
    // Two 1 px frames, filled with their palette's Window colour, stretch equally on either side
    // of the word.
    explicit OrDivider(QWidget *parent = nullptr) : KitView(parent)
    {
        setObjectName(QStringLiteral("orDivider"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(20, 6, 20, 6);
        row->setSpacing(12);
        for (int i = 0; i < 2; ++i) {
            auto *line = new QFrame(this);
            line->setFixedHeight(1);
            line->setAutoFillBackground(true);
            m_lines.append(line);
        }
        m_word = new QLabel(QStringLiteral("Or"), this);
        row->addWidget(m_lines[0], 1, Qt::AlignVCenter);
        row->addWidget(m_word);
        row->addWidget(m_lines[1], 1, Qt::AlignVCenter);
        // Called once here so the colours and font are set before the divider is first shown.
        restyle();
    }

protected:
    void restyle() override
    {
        // Both lines and the word take the same colour from the widget's theme.
        const QColor colour = Styles::lightDarkGreyColor(this);
        for (QFrame *line : std::as_const(m_lines)) {
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, colour);
            line->setPalette(palette);
        }
        m_word->setFont(Fonts::abeezee(16, 500));
        QPalette palette = m_word->palette();
        palette.setColor(QPalette::WindowText, colour);
        m_word->setPalette(palette);
    }

private:
    QList<QFrame *> m_lines;
    QLabel *m_word;
};

// Adapts a rule that returns an empty string for valid text into one that returns nullopt; an
// empty rule gives an empty function, so the field gets no validator.
std::function<std::optional<QString>(const QString &)> optionalMessage(std::function<QString(const QString &)> rule)
{
    if (!rule)
        return {};
    return [rule](const QString &text) -> std::optional<QString> {
        const QString message = rule(text);
        if (message.isEmpty())
            return std::nullopt;
        return message;
    };
}

} // namespace

// m_formMode reads m_mode, which works because m_mode is declared before it; any mode other than
// "login", such as "changePassword", starts in Verification.
LoginScreen::LoginScreen(QString mode, QWidget *parent)
    : KitView(parent), m_mode(std::move(mode)),
      m_formMode(m_mode == QLatin1String("login") ? Login : Verification), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("loginScreen"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    QPointer<LoginScreen> self(this);
    // The tick and finish callbacks reach the page only through a QPointer and do nothing once it
    // is gone; on finish the text becomes the resend prompt, which makes the resend link active.
    m_timeCounter = new Countdown(
        Countdown::countdownSeconds, QStringLiteral("minute"),
        [self](const QString &text) {
            if (self)
                self->setTimerText(text);
        },
        [self] {
            if (self)
                self->setTimerText(ResendCountdownRow::prompt);
        },
        this);
    rebuild();
}

LoginScreen::~LoginScreen()
{
    // Stopped first so that no tick calls setTimerText while the page is being torn down.
    m_timeCounter->stopTimer();
}

QString LoginScreen::titleFor(int formMode)
{
    switch (formMode) {
    case Login:
        return QStringLiteral("Login");
    case Verification:
        return QStringLiteral("Verification");
    case ResetPassword:
        return QStringLiteral("reset Password");
    // Covers SignUp and any other value.
    default:
        return QStringLiteral("sign Up");
    }
}

// The desktop row pattern given to FormResponsive for each mode; the default covers ResetPassword.
QList<int> LoginScreen::desktopPatternFor(int formMode)
{
    switch (formMode) {
    case SignUp:
        return {1, 1, 2};
    case Login:
        // The password under the user name, as wide: no sign-up field shares its row here.
        return {1, 1};
    case Verification:
        return {1, 1};
    default:
        return {1, 1, 1};
    }
}

void LoginScreen::showEvent(QShowEvent *event)
{
    KitView::showEvent(event);
    // Focus is set on the first show only; later shows keep whatever the user focused.
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    // Typing starts in the first field as soon as the page is up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWidget *first = InputField::firstEditorIn(this))
                first->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void LoginScreen::setFormMode(int formMode)
{
    // No value in m_values is touched; rebuild reads them back into the new fields.
    m_formMode = formMode;
    rebuild();
}

void LoginScreen::setTimerText(const QString &text)
{
    // The row exists only in ResetPassword mode; the text is kept so that the next rebuild can
    // seed a new row.
    m_timerText = text;
    if (m_countdown)
        m_countdown->setTimerText(text);
}

InputField *LoginScreen::field(const QString &objectName, const QString &label, const QString &hint, int maxLength,
                               QString *value, std::function<QString(const QString &)> validator, bool password,
                               bool digitsOnly)
{
    InputFieldOptions options;
    // The field starts with the stored value and writes every change back through the pointer,
    // which points into m_values and so outlives the field.
    options.text = *value;
    options.label = label;
    options.hintText = hint;
    options.maxLength = maxLength;
    options.obscurable = password;
    options.digitsOnly = digitsOnly;
    if (password)
        options.leadingIcon = QStringLiteral("lock");
    options.validator = optionalMessage(std::move(validator));
    options.onChanged = [value](const QString &text) { *value = text; };
    auto *input = buildInputField(options);
    input->setObjectName(objectName);
    if (QLineEdit *edit = input->lineEdit()) {
        // An empty label falls back to the object name.
        edit->setAccessibleName(label.isEmpty() ? objectName : label);
        // Return in any field presses the confirm button; m_confirm is a QPointer, so a button
        // removed by a rebuild is skipped.
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (m_confirm)
                m_confirm->press();
        });
    }
    return input;
}

QList<QWidget *> LoginScreen::fieldsFor(int formMode)
{
    Values &v = m_values;
    const QString dots = QStringLiteral("...");
    // The password rule is shared by the login, sign-up and reset password fields.
    const auto password = [](const QString &text) { return Validator::validatePassword(text); };
    switch (formMode) {
    case Login:
        return {field(QStringLiteral("loginUserName"), QStringLiteral("username:"), dots, 30, &v.loginUserName, {}),
                field(QStringLiteral("loginPassword"), QStringLiteral("Password:"), QString(), 1000, &v.loginPassword,
                      password, true)};
    case Verification:
        return {field(QStringLiteral("resetUserName"), QStringLiteral("username"), dots, 30, &v.resetUserName, {})};
    case ResetPassword: {
        // Going back keeps resetUserName, so the code request form shows the same name.
        auto *back = new BackButtonRow([this] { setFormMode(Verification); });
        back->setObjectName(QStringLiteral("goBackRow"));
        back->button()->setAccessibleName(QStringLiteral("go back"));
        // A side-by-side row seeded with the last timer text, and registered in m_countdown so
        // later ticks reach it.
        auto *countdown = new ResendCountdownRow([this] { resendCode(); }, false);
        countdown->setTimerText(m_timerText);
        m_countdown = countdown;
        // The confirm rules read the password through this pointer when they run, so they compare
        // with the current password, not the one present when the field was built.
        const Values *values = &m_values;
        return {back,
                field(QStringLiteral("newPassword"), QStringLiteral("Password:"), QString(), 1000, &v.newPassword,
                      password, true),
                field(QStringLiteral("newPasswordConfirm"), QStringLiteral("Confirm Password:"), QString(), 1000,
                      &v.newPasswordConfirm,
                      [values](const QString &text) {
                          return Validator::validateConfirmPassword(values->newPassword, text);
                      },
                      true),
                field(QStringLiteral("code"), QStringLiteral("Code:"), QString(), 5, &v.code,
                      [](const QString &text) { return Validator::validateVerificationCode(text); }, false, true),
                countdown};
    }
    default: {
        const Values *values = &m_values;
        return {field(QStringLiteral("signUpUserName"), QStringLiteral("username:"), dots, 30, &v.signUpUserName,
                      [](const QString &text) { return Validator::validateUserName(text); }),
                field(QStringLiteral("signUpEmailOrPhone"), QStringLiteral("Gmail/phone Number:"), QStringLiteral("...."),
                      1000, &v.signUpEmailOrPhone, {}),
                field(QStringLiteral("signUpPassword"), QStringLiteral("Password:"), QString(), 1000, &v.signUpPassword,
                      password, true),
                field(QStringLiteral("signUpConfirmPassword"), QStringLiteral("Confirm Password:"), QString(), 1000,
                      &v.signUpConfirmPassword, [values](const QString &text) {
                          return Validator::validateConfirmPassword(values->signUpPassword, text);
                      },
                      true)};
    }
    }
}

void LoginScreen::rebuild()
{
    // Checked before the old frame goes, since its editors are about to leave the window.
    const bool hadFocus = m_frame && m_frame->isAncestorOf(QApplication::focusWidget());
    if (m_frame) {
        // Out of the page at once (a link of the old form may still be running its click).
        m_frame->hide();
        m_frame->setParent(nullptr);
        m_frame->deleteLater();
    }
    // The old row is deleted only later, so the QPointer would still point to it; it is cleared
    // here so that ticks go to the new row only.
    m_countdown = nullptr;

    QList<QWidget *> children;
    const QList<QWidget *> fields = fieldsFor(m_formMode);
    children.append(new FormResponsive(fields, desktopPatternFor(m_formMode)));
    auto *gap = new QWidget; // the error line is absent on small windows: keep the button off the field
    gap->setFixedHeight(8);
    children.append(gap);

    // The button hands confirm a stop callback that ends its busy state.
    auto *button = new ConfirmButton(
        titleFor(m_formMode), [this](std::function<void()> stop) { confirm(std::move(stop)); },
        {NamedColors::blue(), NamedColors::blue()});
    button->setAccessibleName(titleFor(m_formMode));
    button->setIcon(QStringLiteral("arrowForward"));
    m_confirm = button;
    children.append(button);

    // The "forget Password" link appears only on the sign-up and login forms.
    if (m_formMode == SignUp || m_formMode == Login) {
        auto *forget = new TextLinkRow(QString(), QStringLiteral("forget Password"),
                                            [this] { setFormMode(Verification); }, NamedColors::blue());
        forget->setObjectName(QStringLiteral("forgetPasswordLink"));
        children.append(forget);
    }
    // In change-password mode the divider, the account link and the demo hint are left out, and
    // the frame shows a close button instead.
    if (!isChangePassword()) {
        children.append(new OrDivider);
        TextLinkRow *account =
            m_formMode == SignUp
                ? new TextLinkRow(QStringLiteral("Have an account?"), QStringLiteral("Log in"),
                                       [this] { setFormMode(Login); }, NamedColors::blue())
                : new TextLinkRow(QStringLiteral("Dont have an account?"), QStringLiteral("Sign Up"),
                                       [this] { setFormMode(SignUp); }, NamedColors::blue());
        account->setObjectName(QStringLiteral("accountLink"));
        children.append(account);

        // Set by the demo start: where to find the demo accounts.
        // One account to a line, so that wrapping never splits a password.
        const QString hint =
            qApp->property("quilletDemoHint").toString().replace(QStringLiteral(" · "), QStringLiteral("\n"));
        // "a · b" becomes "a\nb"; with the property unset the hint is empty and no hint is added.
        if (!hint.isEmpty()) {
            DetailTextOptions options;
            options.isSmall = true;
            options.alignment = Qt::AlignHCenter;
            options.color = NamedColors::grey600();
            options.emphasisColor = NamedColors::grey600();
            auto *demo = new DetailText(hint, options);
            demo->setObjectName(QStringLiteral("demoHint"));
            demo->setFillWidth(true);
            children.append(demo);
        }
    }

    PageFrameOptions options;
    options.title = titleFor(m_formMode);
    options.children = children;
    options.cardColored = true;
    options.headerColored = true;
    options.leftFlex = 3;
    options.contentFlex = 6;
    options.rightFlex = 3;
    options.showClose = isChangePassword();
    options.showThemeSwitch = true;
    // Parented to the page and added to its layout, which takes the place of the removed frame.
    m_frame = new PageFrame(options, this);
    m_layout->addWidget(m_frame);
    // Only a shown page needs its new frame shown by hand. Showing it earlier would polish it
    // before the page is in the window, in the look of the wrong width class.
    if (isVisible())
        m_frame->show();

    // Typing goes on in the first field of the new form.
    for (QWidget *cell : fields) {
        // Only the first InputField with a line edit is considered; the loop ends there whether or
        // not focus moves.
        if (auto *input = qobject_cast<InputField *>(cell); input && input->lineEdit()) {
            // Focus moves only if the old form held it or the page is showing.
            if (hadFocus || isVisible())
                input->lineEdit()->setFocus();
            break;
        }
    }
}

void LoginScreen::confirm(std::function<void()> stop)
{
    QPointer<LoginScreen> self(this);
    // A copy, so the callbacks use the values from the moment of the press even if fields change
    // while a request is pending.
    const Values v = m_values;
    switch (m_formMode) {
    case SignUp: {
        SignUpController controller(this, v.signUpEmailOrPhone, v.signUpPassword, v.signUpUserName);
        controller.signUp(
            [self, stop, v] {
                if (!self)
                    return;
                self->m_values.loginUserName = v.signUpUserName;
                self->m_values.loginPassword = v.signUpPassword;
                LoginController(self, v.signUpPassword, v.signUpUserName).login(stop);
            },
            stop);
        break;
    }
    case Login:
        LoginController(this, v.loginPassword, v.loginUserName).login(stop);
        break;
    case Verification:
        // The button's own time-out ends its busy state here: the request has no failure callback.
        requestResetCode([self] {
            if (!self)
                return;
            // Success opens the reset form and restarts the countdown from its full length.
            self->setFormMode(ResetPassword);
            self->m_timeCounter->resetTimer();
            self->m_timeCounter->startTimer();
        });
        break;
    case ResetPassword: {
        ResetPasswordController controller(this);
        controller.newPassword = v.newPassword;
        controller.confirmPassword = v.newPasswordConfirm;
        controller.resetCode = v.code;
        controller.identifier = v.resetUserName;
        controller.resetPassword(
            [self, stop, v] {
                // Runs before the self check, so the stored password is updated even if the page
                // is gone; stop also runs before the page closes or rebuilds.
                keepStoredPasswordCurrent(v.resetUserName, v.newPassword);
                if (stop)
                    stop();
                if (!self)
                    return;
                // A change-password page is popped; otherwise the form returns to login, where the
                // new password can be typed.
                if (self->isChangePassword())
                    self->closePage();
                else
                    self->setFormMode(Login);
            },
            stop);
        break;
    }
    default:
        break;
    }
}

void LoginScreen::keepStoredPasswordCurrent(const QString &identifier, const QString &newPassword)
{
    // Every request logs in again with the stored password: left at the old one, the next
    // request after a change of one's own password would send the user to the login screen.
    auto &session = SessionStore::instance();
    // Nothing is done when no user is stored in the session or the identifier is empty.
    if (session.userName.get().isEmpty() || identifier.isEmpty())
        return;
    const UserRecord user = StoredUser::current();
    // The identifier may be the session name, the stored username, email or phone; a missing email
    // becomes an empty string, which never matches because the identifier is not empty.
    const QStringList own{session.userName.get(), user.username, user.email.value_or(QString()), user.phone};
    if (own.contains(identifier))
        session.password = newPassword;
}

void LoginScreen::requestResetCode(std::function<void()> onSuccess)
{
    SendResetCodeController controller(this);
    // The identifier is read from m_values at call time, shared with the reset form.
    controller.identifier = m_values.resetUserName;
    controller.sendResetPasswordOtp(std::move(onSuccess));
}

void LoginScreen::resendCode()
{
    // A tap while the countdown runs is ignored, even if it reaches here past the link's own
    // check.
    if (m_timerText != ResendCountdownRow::prompt)
        return;
    QPointer<LoginScreen> self(this);
    // On success only the countdown restarts; the form stays in reset mode.
    requestResetCode([self] {
        if (!self)
            return;
        self->m_timeCounter->resetTimer();
        self->m_timeCounter->startTimer();
    });
}

void LoginScreen::closePage()
{
    // With no Navigator found for the page, nothing happens.
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

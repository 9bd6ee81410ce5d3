/*
 * Drives account verification. The constructor builds the page and starts getIn. getIn checks the
 * user record, then fires requestCode without waiting and restarts the Countdown, whose callbacks
 * write into ResendCountdownRow. Every edit of the code field is copied into m_code. The verify
 * button, or Enter in the field, hands that code to VerifyAccountController, which pops this
 * screen on success. The resend link reruns getIn only while the row reports its link active.
 */
#include "screens/verification/AccountVerificationScreen.h"

#include <QLineEdit>
#include <nlohmann/json.hpp>
#include <QVBoxLayout>
#include <exception>

#include "api/AccountApi.h"
#include "common/Console.h"
#include "common/Countdown.h"
#include "controllers/account/VerifyAccountController.h"
#include "screens/login/ResendCountdownRow.h"
#include "settings/Settings.h"
#include "viewkit/Markup.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "store/SessionStore.h"
#include "validation/Validator.h"
#include "viewkit/DetailText.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/InputField.h"
#include "viewkit/MessageCard.h"

namespace {

// The code request runs on its own; what it answers is not shown here.
QCoro::Task<void> requestCode(QString token)
{
    // A failure is only logged to the console; nothing reaches the screen or its countdown.
    try {
        co_await AccountApi().sendVerificationCode(std::move(token));
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Verification code request failed: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

AccountVerificationScreen::AccountVerificationScreen(QString target, QWidget *parent)
    : KitView(parent), m_target(std::move(target))
{
    setObjectName(QStringLiteral("gmailPhoneVerification"));
    // The countdown callbacks check self, so they do nothing once the screen is gone.
    QPointer<AccountVerificationScreen> self(this);
    m_countdown = new ResendCountdownRow([this] { resend(); }, true);
    // Each tick's text goes to the row, and when the count ends the row shows
    // ResendCountdownRow::prompt again. Parenting to this ties the Countdown's lifetime to the
    // screen.
    m_timeCounter = new Countdown(
        Countdown::countdownSeconds, QStringLiteral("minute"),
        [self](const QString &text) {
            if (self)
                self->m_countdown->setTimerText(text);
        },
        [self] {
            if (self)
                self->m_countdown->setTimerText(ResendCountdownRow::prompt);
        },
        this);

    // The target is escaped so characters in a phone number or address are not read as markup
    // inside the wrapper.
    auto *intro = new DetailText(QStringLiteral("get code : ^^(") + Markup::escape(m_target) + QStringLiteral(")^^"));
    intro->setObjectName(QStringLiteral("codeTarget"));

    InputFieldOptions options;
    options.label = QStringLiteral("enter code :");
    options.digitsOnly = true;
    // Digits only, at most five. The validator turns Validator's empty message into nullopt,
    // meaning the code is accepted.
    options.maxLength = 5;
    options.validator = [](const QString &text) -> std::optional<QString> {
        const QString message = Validator::validateVerificationCode(text);
        if (message.isEmpty())
            return std::nullopt;
        return message;
    };
    // verify reads m_code, not the field, so this keeps it current on each edit.
    options.onChanged = [this](const QString &text) { m_code = text; };
    InputField *code = buildInputField(options);
    code->setObjectName(QStringLiteral("code"));

    m_confirm = new ConfirmButton(QStringLiteral("verify"), [this](std::function<void()> stop) { verify(std::move(stop)); },
                                  {NamedColors::blue(), NamedColors::blue()});
    m_confirm->setAccessibleName(QStringLiteral("verify"));
    m_confirm->setIcon(QStringLiteral("arrowForward"));
    if (QLineEdit *edit = code->lineEdit()) {
        edit->setAccessibleName(QStringLiteral("enter code"));
        // Enter presses the confirm button, so it takes the same path as a click, including the
        // button's stop callback.
        connect(edit, &QLineEdit::returnPressed, m_confirm, &LoadingButton::press);
    }

    auto *card = new MessageCard(QStringLiteral("Verify Your Account\""), QString(),
                                 {NamedColors::blue(), NamedColors::blue(), NamedColors::blue900()}, [this] {
                                     Navigator::open(this, QStringLiteral("/SomeRoute"),
                                                     &AccountVerificationScreen::helpPage);
                                 });
    card->setObjectName(QStringLiteral("verificationCard"));

    PageFrameOptions frame;
    frame.title = QStringLiteral("verification");
    frame.headerRow = {card};
    auto *gap = new QWidget;
    // A fixed 8-pixel space between the form and the verify button.
    gap->setFixedHeight(8);
    frame.children = {new FormResponsive({intro, code, m_countdown}, {1, 1}), gap, m_confirm};
    frame.cardColored = true;
    frame.headerColored = true;
    // Flex 3:6:3 gives the content column half the width.
    frame.leftFlex = 3;
    frame.contentFlex = 6;
    frame.rightFlex = 3;
    frame.showClose = true;
    frame.showThemeSwitch = true;
    m_frame = new PageFrame(frame, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // The returned task is not kept; getIn runs on its own.
    getIn();
}

AccountVerificationScreen::~AccountVerificationScreen()
{
    // Stops the timer first, so no tick reaches the row while the screen is being destroyed.
    m_timeCounter->stopTimer();
}

QString AccountVerificationScreen::timerText() const
{
    return m_countdown->timerText();
}

QCoro::Task<void> AccountVerificationScreen::getIn()
{
    // The screen can be destroyed while getUser is pending, so self is checked after the await
    // before any member is used.
    QPointer<AccountVerificationScreen> self(this);
    const QString token = SessionStore::instance().bearerToken.get();
    try {
        // Only success matters; the returned record is not used.
        co_await AccountApi(Settings::current().baseUrl).getUser(token);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Verification Error: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self)
        co_return;
    // Not awaited, so the countdown restarts at once, whether or not the code request later
    // succeeds.
    requestCode(token);
    self->m_timeCounter->resetTimer();
    self->m_timeCounter->startTimer();
}

void AccountVerificationScreen::resend()
{
    // Clicks while the link is not active do nothing, so a new code is requested only when the row
    // allows it.
    if (m_countdown->isLinkActive())
        getIn();
}

void AccountVerificationScreen::verify(std::function<void()> stop)
{
    QPointer<AccountVerificationScreen> self(this);
    VerifyAccountController controller(this);
    // The controller gets the code as last typed. On success, the first callback pops this screen,
    // if it still exists, and then calls stop; on failure, stop is called directly.
    controller.code = m_code;
    controller.verify(
        [self, stop] {
            if (self) {
                if (Navigator *navigator = Navigator::of(self))
                    navigator->pop();
            }
            // stop may be empty, so it is tested before the call.
            if (stop)
                stop();
        },
        stop);
}

QWidget *AccountVerificationScreen::helpPage()
{
    return new StepGuideView(
        {QStringLiteral("assets/section/verification.png")},
        {QStringLiteral("Complete verification to secure your account and payments.")},
        {QStringLiteral(
            "To ensure the safety and security of your account, it is essential to complete the verification process. "
            "If the verification is not successful, your payment will not be processed. This step is necessary to "
            "confirm your identity and protect you from unauthorized access, ensuring your personal information "
            "remains secure. Completing the verification is for your own safety and to guarantee a smooth and secure "
            "transaction experience.")},
        QStringLiteral("Verify Your Account"), QString());
}

void AccountVerificationScreen::showEvent(QShowEvent *event)
{
    KitView::showEvent(event);
    // Only the first show moves focus; later shows leave it where it is.
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    // Typing starts in the first field as soon as the page is up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call runs after the show has finished. firstEditorIn may find no editor,
            // in which case focus is left alone.
            if (QWidget *first = InputField::firstEditorIn(this))
                first->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

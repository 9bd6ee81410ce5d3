/*
 * Puts the personal-details form under an explanation card in a page frame. The first time the
 * page is shown, keyboard focus moves into the form's first editor. The card's action opens the
 * help page through Navigator::open, with helpPage as the factory.
 */
#include "screens/profile/PersonalDetailsScreen.h"

#include <QVBoxLayout>

#include "screens/profile/PersonalDetailsForm.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/PageFrame.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/InputField.h"
#include "viewkit/MessageCard.h"

// The form is created in the initializer list, so it exists before the frame that holds it is
// built below.
PersonalDetailsScreen::PersonalDetailsScreen(QWidget *parent) : KitView(parent), m_form(new PersonalDetailsForm)
{
    setObjectName(QStringLiteral("completeProfile"));
    auto *card = new MessageCard(QStringLiteral("Personal Details"),
                                 QStringLiteral("Provide your details for connection and verification."),
                                 {NamedColors::blue(), NamedColors::blue(), NamedColors::blue900()}, [this] {
                                     // helpPage is passed, not called, so the navigator builds the
                                     // help page only when it opens.
                                     Navigator::open(this, QStringLiteral("/SomeRoute"),
                                                     &PersonalDetailsScreen::helpPage);
                                 });
    card->setObjectName(QStringLiteral("personalDetailsCard"));

    PageFrameOptions options;
    options.title = QStringLiteral("Personal Details ");
    options.headerRow = {card};
    options.children = {m_form};
    options.cardColored = true;
    options.headerColored = true;
    options.showClose = true;
    m_frame = new PageFrame(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

QWidget *PersonalDetailsScreen::helpPage()
{
    return new StepGuideView(
        {QStringLiteral("assets/section/completePayment.png")},
        {QStringLiteral("Provide your details for connection and verification.")},
        {QStringLiteral("Your ^^full name^^ is used for identification, ensuring we know who you are. Your ^^phone "
                        "number^^ and ^^Telegram ID^^ are vital for seamless communication, allowing us to reach you "
                        "when needed. These details may also be used occasionally for verification purposes, ensuring "
                        "your account security and personalized experience.")},
        QStringLiteral("Personal Details"), QString());
}

void PersonalDetailsScreen::showEvent(QShowEvent *event)
{
    KitView::showEvent(event);
    // Only the first show moves focus. A later show, for example on coming back to this page,
    // leaves focus where it is.
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    // Typing starts in the first field as soon as the page is up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs from the queued call, after this show event has been handled. With no editor in
            // the page, focus stays where it was.
            if (QWidget *first = InputField::firstEditorIn(this))
                first->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

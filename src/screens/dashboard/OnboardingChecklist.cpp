/*
 * Builds the new publisher's checklist of four task cards from the stored applications and user
 * record, and rebuilds it whenever either store signals a change. doneness() reduces both stores
 * to four flags. rebuild() compares them with the flags last shown and acts only on a difference:
 * it drops the old responsive form and makes fresh cards whose buttons either show "done" or open
 * the page for that task. When all four flags hold, the view hides instead of building cards. The
 * buttons are kept in card order so that button(index) can reach them.
 */
#include "screens/dashboard/OnboardingChecklist.h"

#include <nlohmann/json.hpp>

#include <QVBoxLayout>

#include "controllers/publisher/LoadApplicationsController.h"
#include "viewkit/FormResponsive.h"
#include "navigation/TabSelection.h"
#include "viewkit/NamedColors.h"
#include "navigation/HomeTab.h"
#include "navigation/Pages.h"
#include "controllers/session/StoredUser.h"
#include "store/SessionStore.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/CarouselCard.h"
#include "viewkit/TitleText.h"

// An applications or wallets value that is not an array counts as not done, the same as an empty
// one.
OnboardingChecklist::Doneness OnboardingChecklist::doneness()
{
    const Json &apps = SessionStore::instance().applications.get();
    const UserRecord user = StoredUser::current();
    Doneness d;
    d.apps = apps.is_array() && !apps.empty();
    d.details = !user.full_name.isEmpty();
    d.wallet = user.wallets->is_array() && !user.wallets->empty();
    d.verified = user.verified;
    return d;
}

// Both store signals lead to rebuild. The first rebuild runs here, so the view has its cards, or
// is hidden, before it is first shown.
OnboardingChecklist::OnboardingChecklist(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("freshManScreen"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto &session = SessionStore::instance();
    connect(&session.userRecord, &ObservableBase::changed, this, &OnboardingChecklist::rebuild);
    connect(&session.applications, &ObservableBase::changed, this, &OnboardingChecklist::rebuild);
    rebuild();
}

CardLinkButton *OnboardingChecklist::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void OnboardingChecklist::rebuild()
{
    const Doneness now = doneness();
    // A button that is busy keeps its state unless the answer changes what the card offers.
    if (m_built && now == m_shown)
        return;
    // m_built forces the first build. A fresh user with nothing done has flags equal to the
    // default all-false m_shown, so without it no card would ever be made.
    m_built = true;
    m_shown = now;
    if (m_form) {
        // Later: a card's button may be the one whose press led here.
        m_form->hide();
        // The old form leaves the layout at once so it takes no room while it waits for deletion.
        m_layout->removeWidget(m_form);
        m_form->deleteLater();
    }
    // These are cleared before the all-done return, so while hidden cards() is empty and button()
    // gives null for every index.
    m_cards.clear();
    m_buttons.clear();
    if (now.all()) {
        hide();
        // With the Ignored policy the hidden view asks the parent layout for nothing. Preferred is
        // set back on the next build that has tasks.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    // The apps card never shows "done". With an application its button loads the list with a
    // loading state; without one it opens the new-application page at once.
    CardLinkButton *appsButton =
        now.apps ? actionButton(QStringLiteral("application List"), true,
                                [this](std::function<void()> stop) { openApplications(std::move(stop)); })
                 : actionButton(QStringLiteral("submit"), false, [this](auto) { openNewApplication(); });
    CardLinkButton *walletButton =
        now.wallet ? doneButton()
                   : actionButton(QStringLiteral("Complete"), true,
                                  [this](std::function<void()> stop) { openWallet(std::move(stop)); });
    CardLinkButton *detailsButton =
        now.details ? doneButton() : actionButton(QStringLiteral("Complete"), false, [this](auto) { openPersonalDetails(); });
    CardLinkButton *verifyButton =
        now.verified ? doneButton() : actionButton(QStringLiteral("Complete"), false, [this](auto) { openVerification(); });
    // This order is the card order that names[], options and button(index) all rely on.
    m_buttons = {appsButton, walletButton, detailsButton, verifyButton};

    // The apps carousel has 15 pictures: its first picture from firstPictures(), two more, then
    // the numbered 1 to 12.
    QStringList appPictures = {firstPictures().front(), QStringLiteral("assets/section/addApp2.png"),
                               QStringLiteral("assets/section/addApp3.png")};
    for (int i = 1; i <= 12; ++i)
        appPictures.append(QStringLiteral("assets/section/addApp/%1.png").arg(i));

    // Each entry holds a card's title, pictures, lines and button, in the same order as m_buttons.
    // Card i takes its first picture from firstPictures()[i].
    const QList<CarouselCardOptions> options = {
        {QStringLiteral("first app: "),
         appPictures,
         {QStringLiteral("^^Step-by-Step^^"), QStringLiteral("Add Application Process in ^^Quillet^^ for AdMob Service"),
          QStringLiteral("Now add your application")},
         {appsButton}},
        {QStringLiteral("Payment & Wallet Management"),
         {firstPictures()[1], QStringLiteral("assets/section/card_2.png"),
          QStringLiteral("assets/section/card_3.png")},
         {QStringLiteral("^^Complete Payment^^ Data"), QStringLiteral("all the payment with ^^USDT^^ every month"),
          QStringLiteral("every ^^month^^")},
         {walletButton}},
        {QStringLiteral("Complete Personal Details :"),
         {firstPictures()[2]},
         {QStringLiteral("Enter your ^^full name^^, ^^alternate number^^, and ^^Telegram ID^^.")},
         {detailsButton}},
        {QStringLiteral("Verify Your Account :"),
         {firstPictures()[3]},
         {QStringLiteral("^^Verify^^ your account")},
         {verifyButton}},
    };

    QList<QWidget *> children;
    auto *heading = new TitleText(QStringLiteral("your first tasks (^^Complete all^^) : "));
    heading->setObjectName(QStringLiteral("freshManHeading"));
    children.append(heading);
    // Indexed by the options loop, so it needs one name per entry in options.
    static const char *const names[] = {"firstAppCard", "walletCard", "detailsCard", "verifyCard"};
    for (int i = 0; i < options.size(); ++i) {
        auto *card = new CarouselCard(options[i]);
        card->setObjectName(QLatin1String(names[i]));
        m_cards.append(card);
        children.append(card);
    }
    m_form = new FormResponsive(children, {1, 2, 2}, {1, 2, 2}, {1}, this);
    m_layout->addWidget(m_form);
    // Back after an "all done" hid it. Not while it has no parent: it would open as a window.
    if (isHidden() && parentWidget())
        show();
}

// A green check whose action does nothing and that has no loading state, so pressing a finished
// task changes nothing.
CardLinkButton *OnboardingChecklist::doneButton()
{
    auto *button = new CardLinkButton(QStringLiteral("done"), [](auto) {}, QStringLiteral("checkCircle"), true,
                                            NamedColors::green(), NamedColors::green(), false);
    button->setObjectName(QStringLiteral("doneButton"));
    button->setAccessibleName(QStringLiteral("done"));
    return button;
}

// The action is handed a stop function. Only the buttons made with withLoading pass it on, in the
// apps and wallet actions.
CardLinkButton *OnboardingChecklist::actionButton(const QString &text, bool withLoading,
                                                   std::function<void(std::function<void()>)> action)
{
    auto *button = new CardLinkButton(text, std::move(action), QStringLiteral("arrowForward"), true, {}, {},
                                            withLoading);
    button->setObjectName(QStringLiteral("taskButton"));
    button->setAccessibleName(text);
    return button;
}

void OnboardingChecklist::openApplications(std::function<void()> stop)
{
    // The request can outlive this view, for example when a store change rebuilds or deletes it.
    // The page opens only if the view still exists, but stop runs on success and on failure alike.
    QPointer<OnboardingChecklist> self(this);
    LoadApplicationsController(this).getApplicationList(
        [self, stop](const Json &) {
            if (self)
                Pages::openApplicationList(self);
            stop();
        },
        [stop] { stop(); });
}

void OnboardingChecklist::openNewApplication()
{
    Pages::openNewApplication(this);
}

void OnboardingChecklist::openWallet(std::function<void()> stop)
{
    Pages::openWalletForm(this, std::move(stop));
}

void OnboardingChecklist::openPersonalDetails()
{
    Pages::openPersonalDetails(this);
    // The applications entry is shown when the form closes.
    if (TabSelection *menu = TabSelection::of(this))
        menu->updateTab(HomeTab::Applications);
}

void OnboardingChecklist::openVerification()
{
    const UserRecord user = StoredUser::current();
    // The phone wins. Without one the email is used, or an empty string when there is no email
    // either.
    const QString address = user.phone.isEmpty() ? user.email.value_or(QString()) : user.phone;
    Pages::openAccountVerification(this, address);
}

QStringList OnboardingChecklist::firstPictures()
{
    // Copies at the size the cards show them; the help pages keep the large ones.
    return {QStringLiteral("assets/section/onboarding/addApp1.png"), QStringLiteral("assets/section/onboarding/card_1.png"),
            QStringLiteral("assets/section/onboarding/completePayment.png"),
            QStringLiteral("assets/section/onboarding/verification.png")};
}

/*
 * Builds a gallery page that shows the view kit widgets in their usual states: text, values,
 * cards, navigation, inputs, buttons and banners. The constructor appends every widget, in order,
 * to one list through the `add` lambda, under bold captions. At the end it hands that list to a
 * PageFrame, which is the page's only direct child. Some widgets are pushed into states a user
 * would reach only by waiting or failing: network pictures point at a refusing port, one picture
 * is forced into its loading state, one field is validated up front, and four buttons are pressed
 * with actions that never stop.
 */
#include "shell/ViewGallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "navigation/HomeTabs.h"
#include "viewkit/PageFrame.h"
#include "viewkit/BackButtonRow.h"
#include "viewkit/BodyText.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/Card.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/StartProgress.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/DetailText.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/InputField.h"
#include "viewkit/LeadingWidget.h"
#include "viewkit/CarouselCard.h"
#include "viewkit/MessageCard.h"
#include "viewkit/BannerPoster.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/TextCopy.h"
#include "viewkit/TitleText.h"
#include "viewkit/LabelledValue.h"
#include "viewkit/GradientButton.h"

namespace {

// A loopback address that refuses connections: the failure look of network pictures.
const QString unreachable = QStringLiteral("http://127.0.0.1:9/files/images/missing.png");

// Returns a bold, single-line section heading with vertical margins of 14, created without a
// parent like the other helpers here.
QWidget *caption(const QString &text)
{
    DetailTextOptions options;
    options.isBold = true;
    options.maxLines = 1;
    auto *view = new DetailText(text, options);
    view->setVerticalMargins(14);
    return view;
}

// Lays views side by side, 10 pixels apart, with no outer margins. Without a trailing stretch,
// each view receives its `FormResponsive::flexOf` weight as its stretch factor; weights 1 and 2
// give the second view twice the first one's share of the extra width. With `stretchAtEnd`, every
// factor is 0 and the final stretch takes all the extra width, so the views pack to the left.
QWidget *row(const QList<QWidget *> &views, bool stretchAtEnd = false)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // A row that ends in a stretch keeps its views at their natural width.
    for (QWidget *view : views)
        layout->addWidget(view, stretchAtEnd ? 0 : FormResponsive::flexOf(view));
    if (stretchAtEnd)
        layout->addStretch(1);
    return holder;
}

// Wraps a view in a rounded box with radius 20 and a two-colour gradient running from point (0,0)
// to (1,1). The inner margins are 16 left, 12 top, 16 right and 16 bottom, so the wrapped view
// sits on the gradient whichever theme is applied.
QWidget *onDark(QWidget *view)
{
    auto *box = new RoundedBox;
    box->setRadius(20);
    box->setGradient({NamedColors::blue900(), QColor::fromRgba(0xFF1E2A3A)}, {0, 0}, {1, 1});
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(view);
    return box;
}

// Holds three pictures. The carousel uses them, and so does the guide in `openHelp`, where they
// line up with the three titles and three texts.
const QStringList cardPictures = {QStringLiteral("assets/section/card_1.png"), QStringLiteral("assets/section/card_2.png"),
                                  QStringLiteral("assets/section/card_3.png")};

// Hands Navigator a lambda that builds the StepGuideView, so the view is created only when
// Navigator calls it. Both message cards and the Help page button open it with this page as the
// starting widget.
void openHelp(QWidget *from)
{
    Navigator::open(from, QStringLiteral("/SomeRoute"), [] {
        return new StepGuideView(
            cardPictures,
            {QStringLiteral("Card Information (^^Bank Card Details^^)"), QStringLiteral("Crypto Wallet Information"),
             QStringLiteral("Payment Terms and ^^Timing^^")},
            {QStringLiteral("The name of the cardholder and the ^^16 digits^^ of the card."),
             QStringLiteral("Your wallet address for payments in ^^USDT^^."),
             QStringLiteral("Payments are processed by the ^^21st^^ of each month.")},
            QStringLiteral("Payment & ^^Wallet^^"), QStringLiteral("How your ^^income^^ reaches you"));
    });
}

} // namespace

ViewGallery::ViewGallery(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("viewGallery"));
    QList<QWidget *> children;
    // `add` only collects. The order of the `add` calls is the order of `options.children` given
    // to the frame at the end.
    auto add = [&](QWidget *view) { children.append(view); };

    // Text views
    add(caption(QStringLiteral("^^Text^^ views")));
    add(new TitleText(QStringLiteral("Quillet ^^gallery^^")));
    add(new TitleText(QStringLiteral("A header title, cut with an ellipsis when the window is too narrow for it"), true));
    add(new LeadingWidget(QStringLiteral("Leading line with ^^emphasis^^ and a light end")));
    {
        // Three option sets, each changing only alignment, size, weight or line limit.
        DetailTextOptions centred;
        centred.alignment = Qt::AlignHCenter;
        centred.isSmall = true;
        DetailTextOptions large;
        large.isLarge = true;
        large.isBold = true;
        large.alignment = Qt::AlignRight;
        DetailTextOptions limited;
        limited.maxLines = 2;
        // Shows the default options first, then the centred small, right-aligned large bold and
        // two-line variants. The two-line variant gets a text long enough to be cut.
        add(new DetailText(QStringLiteral("^^Verify^^ your account"), {}));
        add(new DetailText(QStringLiteral("Small and centred, with ^^emphasis^^"), centred));
        add(new DetailText(QStringLiteral("Large, bold, ^^right^^"), large));
        add(new DetailText(
            QStringLiteral("At most two lines: ^^this detail line^^ goes on and on about the review of an application, "
                           "the text published on the blog, the final review and the approval, so that it never fits "
                           "in two lines even on a wide window and ends with an ellipsis."),
            limited));
    }
    add(new BodyText(QStringLiteral("Body text on a card: the ^^app-ads.txt^^ line proves that you own the application.")));
    add(new BodyText(QStringLiteral("Compact body text with ^^emphasis^^."), true));
    add(new BodyText(QStringLiteral("Limited body text keeps two lines: earnings, impressions, clicks, matched requests "
                                    "and the ^^show rate^^ of every ad unit over the chosen period, compared with the "
                                    "period before, all in one compact card that never grows."),
                     true, true));

    // Values
    add(caption(QStringLiteral("^^Values^^ and totals")));
    {
        // Combines a copy action with a border around the value.
        TextCopyOptions copyable;
        copyable.copyable = true;
        copyable.bordered = true;
        add(new TextCopy(QStringLiteral("app-ads.txt line"),
                         QStringLiteral("google.com, pub-0000000000000000, DIRECT, f08c47fec0942fa0"), copyable));
        // The dark-box variant is wrapped by `onDark`, so its gradient stays under it in the light
        // theme too.
        TextCopyOptions darkBox;
        darkBox.darkBox = true;
        darkBox.copyable = true;
        add(onDark(new TextCopy(QStringLiteral("^^Wallet^^ (dark box)"), QStringLiteral("TQ3h8n1v9x2s7dK4mP6rW5yZ"), darkBox)));
        TextCopyOptions progress;
        progress.showProgress = true;
        // Progress is a fraction, not a percent: 0.4567 matches $45.67 of $100.00 in the value
        // text.
        progress.progress = 0.4567;
        add(new TextCopy(QStringLiteral("Income this month"), QStringLiteral("$45.67 of $100.00"), progress));
        // A zero fraction with a custom green colour shows the starting end of the bar.
        TextCopyOptions empty;
        empty.showProgress = true;
        empty.progress = 0;
        empty.progressColor = NamedColors::green();
        add(new TextCopy(QStringLiteral("Nothing yet"), QStringLiteral("$0.00"), empty));
        // The row has no trailing stretch, so the three values share the width by their flex
        // weights.
        add(row({new LabelledValue(QStringLiteral("Earnings"), QStringLiteral("$12.40")),
                 new LabelledValue(QStringLiteral("Impressions"), QStringLiteral("18,204")),
                 new LabelledValue(QStringLiteral("Clicks"), QStringLiteral("311"))}));
    }

    // Cards
    add(caption(QStringLiteral("^^Cards^^")));
    {
        // The second Card is given `Qt::transparent` as its colour; the first keeps the default.
        add(row({new Card(new DetailText(QStringLiteral("A raised ^^card^^"))),
                 new Card(new DetailText(QStringLiteral("A flat box")), Qt::transparent)}));
        // The fields are, in order: title, pictures, text lines, buttons and fit. The button's
        // action calls its stop action as soon as it runs.
        auto *carousel = new CarouselCard(
            {QStringLiteral("Payment & ^^Wallet^^ Management"), cardPictures,
             {QStringLiteral("^^Complete Payment^^ Data"), QStringLiteral("all the payment with ^^USDT^^ every month")},
             {new CardLinkButton(QStringLiteral("more"), [](auto stop) { stop(); }, QStringLiteral("arrowForward"))},
             PictureView::Fit::Cover});
        // Both addresses use the refusing loopback port, and the button list is empty. Picture 1
        // is then forced into its loading state, so a failed picture and a loading picture appear
        // together.
        auto *failing = new CarouselCard({QStringLiteral("Network pictures: ^^failed^^ and ^^loading^^"),
                                            {unreachable, QStringLiteral("http://127.0.0.1:9/files/images/later.png")},
                                            {QStringLiteral("A picture that could not be loaded")},
                                            {},
                                            PictureView::Fit::Cover});
        failing->picture(1)->showLoadingState();
        add(new FormResponsive({carousel, failing}));
        // The first message card has an empty body. The two cards differ only in their last
        // gradient colour, and both open the help guide.
        add(new FormResponsive(
            {new MessageCard(QStringLiteral("Verify Your Account\""), QString(),
                             {NamedColors::blue(), NamedColors::blue(), NamedColors::blue900()}, [this] { openHelp(this); }),
             new MessageCard(QStringLiteral("Not accepted :"),
                             QStringLiteral("The store link does not open the application's page; correct it and "
                                            "send the application again."),
                             {NamedColors::blue(), NamedColors::blue(), NamedColors::orange800()}, [this] { openHelp(this); })}));
        // Shows an avatar with an empty address, a small one, and one using the refusing address
        // with a trailing review link.
        add(row({new AppAvatarRow(QString()),
                 new AppAvatarRow(QString(), true, QStringLiteral("Small ^^avatar^^")),
                 new AppAvatarRow(unreachable, false, QStringLiteral("Failed picture"),
                                             {new CardLinkButton(QStringLiteral("review"), [](auto stop) { stop(); },
                                                                       QStringLiteral("arrowForward"))})}));
        // Shared as a pointer to a const list: six flags for six labels, the first four true.
        auto flags = std::make_shared<const QList<bool>>(QList<bool>{true, true, true, true, false, false});
        add(onDark(new StartProgress(
            QStringLiteral("Getting ready"),
            {QStringLiteral("Stores opened"), QStringLiteral("Logged in"), QStringLiteral("User loaded"),
             QStringLiteral("Applications loaded"), QStringLiteral("Statistics loaded"), QStringLiteral("Version checked")},
            flags)));
        // One label with a single false flag shows the state where nothing is done.
        add(onDark(new StartProgress(QStringLiteral("Nothing done ^^yet^^"), {QStringLiteral("one")},
                                                     std::make_shared<const QList<bool>>(QList<bool>{false}))));
    }

    // Navigation
    add(caption(QStringLiteral("^^Navigation^^")));
    {
        // The banner poster is a temporary built on this page for each press.
        add(new BackButtonRow([this] {
            BannerPoster(this).show(NamedColors::blue(), QString(), QStringLiteral("back pressed"),
                                       BannerPoster::successIcon());
        }));
        QList<QWidget *> buttons;
        // Creates one button per HomeTabs value, each with an empty action. The third argument is
        // true only for Dashboard.
        for (HomeTab item : HomeTabs::values())
            buttons.append(new NavigationButton([] {}, HomeTabs::iconName(item), item == HomeTab::Dashboard));
        add(row(buttons, true));
        add(new TextLinkRow(QStringLiteral("Don't have an account?"), QStringLiteral("Sign up"), [this] {
            BannerPoster(this).show(NamedColors::green(), QStringLiteral("The link was tapped."),
                                       QStringLiteral("Sign up"), BannerPoster::successIcon());
        }));
        // Seven labels, with 2 passed as the second argument; the strip below passes an empty list
        // and 0.
        add(new ChipStrip({QStringLiteral("Today"), QStringLiteral("Yesterday"),
                                              QStringLiteral("Last 7 days"), QStringLiteral("Last 28 days"),
                                              QStringLiteral("This month"), QStringLiteral("Last month"),
                                              QStringLiteral("This year")},
                                             2, {}));
        // An empty label list shows the strip with nothing to choose.
        add(new ChipStrip({}, 0, {}));
    }

    // Inputs
    add(caption(QStringLiteral("^^Inputs^^")));
    {
        InputFieldOptions name;
        name.label = QStringLiteral("App ^^name^^");
        name.hintText = QStringLiteral("Enter the name of your app");
        name.leadingIcon = QStringLiteral("list");
        name.showClear = true;
        name.showCheck = true;
        // The hint matches the limit: at most 5 characters, digits only, with a paste action.
        InputFieldOptions code;
        code.label = QStringLiteral("Verification code");
        code.hintText = QStringLiteral("5 digits");
        code.digitsOnly = true;
        code.maxLength = 5;
        code.showPaste = true;
        // The text is prefilled and can be hidden, so the hidden look shows without typing.
        InputFieldOptions password;
        password.label = QStringLiteral("Password");
        password.text = QStringLiteral("secret-example");
        password.obscurable = true;
        InputFieldOptions invalid;
        invalid.label = QStringLiteral("E-mail");
        invalid.text = QStringLiteral("not an address");
        // The validator accepts any text that contains '@' and returns the message otherwise.
        invalid.validator = [](const QString &text) -> std::optional<QString> {
            if (text.contains(QLatin1Char('@')))
                return std::nullopt;
            return QStringLiteral("Please enter a valid e-mail address.");
        };
        // Allows 3 to 5 lines and a weight of 2, so this field takes more space than the others in
        // its row.
        InputFieldOptions description;
        description.label = QStringLiteral("Description (optional)");
        description.hintText = QStringLiteral("A few words about your app");
        description.minLines = 3;
        description.maxLines = 5;
        description.maxLength = 1000;
        description.flex = 2;
        auto *invalidField = buildInputField(invalid);
        // Validates the prefilled text at once, so the error state shows without typing: "not an
        // address" has no '@' and gets the message.
        invalidField->_validateInput(invalidField->text());
        // The counts in {2, 2, 1} add up to the five fields passed.
        add(new FormResponsive({buildInputField(name), buildInputField(code), buildInputField(password), invalidField,
                                buildInputField(description)},
                               {2, 2, 1}));
    }

    // Buttons
    add(caption(QStringLiteral("^^Buttons^^")));
    {
        // `never` ignores its stop action and `quick` calls it at once. They let each button below
        // show both its idle state and its held state.
        auto never = [](const LoadingButton::StopAction &) {};
        auto quick = [](const LoadingButton::StopAction &stop) { stop(); };
        const QList<QColor> blue = {NamedColors::blue(), NamedColors::blue()};
        const QList<QColor> red = {NamedColors::red(), NamedColors::red()};
        auto *busyConfirm = new ConfirmButton(QStringLiteral("Sending"), never, blue);
        busyConfirm->setIcon(QStringLiteral("arrowForward"));
        auto *confirm = new ConfirmButton(QStringLiteral("Confirm"), quick, blue);
        confirm->setIcon(QStringLiteral("arrowForward"));
        add(row({confirm, busyConfirm}));
        // The Delete button uses the red pair and passes false as its fourth argument.
        add(row({new ConfirmButton(QStringLiteral("Delete"), quick, red, false)}));
        auto *busyIcon = new PillButton(QStringLiteral("Adding"), QStringLiteral("plus"), never);
        // The third button passes false where the others pass true or leave the default, matching
        // its "No icon" label. The last one mixes red and orange.
        add(row({new PillButton(QStringLiteral("Add app"), QStringLiteral("plus"), quick), busyIcon,
                 new PillButton(QStringLiteral("No icon"), QStringLiteral("plus"), quick, false),
                 new PillButton(QStringLiteral("Delete"), QStringLiteral("close"), quick, true,
                                      {NamedColors::red(), NamedColors::orange800()})},
                true));
        auto *busySimple = new GradientButton(QStringLiteral("Loading"), QString(), never);
        add(row({new GradientButton(QStringLiteral("Ad units"), QStringLiteral("3"), quick), busySimple}));
        auto *busyText = new CardLinkButton(QStringLiteral("refreshing"), never, QStringLiteral("arrowForward"));
        add(row({new CardLinkButton(QStringLiteral("more info ..."), quick, QStringLiteral("arrowForward")),
                 busyText},
                true));
        // Presses each of the four buttons once after they are built. Their actions never call
        // stop, so nothing ends these presses.
        for (LoadingButton *button : QList<LoadingButton *>{busyConfirm, busyIcon, busySimple, busyText})
            button->press();
    }

    // Banners and pages
    add(caption(QStringLiteral("^^Banners^^ and pages")));
    {
        // Each action ignores the argument it gets and only posts a banner from this page, green
        // for success and red for the warning.
        add(row({new PillButton(QStringLiteral("Success"), QStringLiteral("success"),
                                      [this](auto) {
                                          BannerPoster(this).show(NamedColors::green(),
                                                                     QStringLiteral("Your application was ^^sent^^."),
                                                                     QStringLiteral("Application added"),
                                                                     BannerPoster::successIcon());
                                      },
                                      true, {NamedColors::green(), NamedColors::green()}, false),
                 new PillButton(QStringLiteral("Warning"), QStringLiteral("warning"),
                                      [this](auto) {
                                          // The body has two line breaks, so the banner shows a
                                          // three-line message.
                                          BannerPoster(this).show(
                                              NamedColors::red(),
                                              QStringLiteral("The server refused the request.\nCheck the fields.\nThen "
                                                             "send it again."),
                                              QStringLiteral("Request refused"), BannerPoster::warningIcon());
                                      },
                                      true, {NamedColors::red(), NamedColors::red()}, false)},
                true));
        // One button opens the help guide. The other pushes "/home_app" by name through the
        // Navigator found from this page, and does nothing when `Navigator::of` returns null.
        add(row({new PillButton(QStringLiteral("Help page"), QStringLiteral("list"), [this](auto) { openHelp(this); },
                                      true, {}, false),
                 new PillButton(QStringLiteral("Missing route"), QStringLiteral("close"),
                                      [this](auto) {
                                          if (Navigator *navigator = Navigator::of(this))
                                              navigator->pushNamed(QStringLiteral("/home_app"));
                                      },
                                      true, {NamedColors::orange700(), NamedColors::orange700()}, false)},
                true));
    }

    // The frame gets every collected child, with header and card colouring and the theme switch,
    // and no close button.
    PageFrameOptions options;
    options.title = QStringLiteral("View ^^gallery^^");
    options.isHeader = true;
    options.children = children;
    options.cardColored = true;
    options.headerColored = true;
    options.showThemeSwitch = true;
    options.showClose = false;
    m_frame = new PageFrame(options, this);
    // With zero margins, the frame fills the whole page.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

#include "shell/ViewGallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "shell/FormResponsive.h"
#include "shell/NamedColors.h"
#include "shell/Navigator.h"
#include "shell/NavigationItemsExtensions.h"
#include "shell/RouterPage.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/BackButtonRow.h"
#include "viewkit/BodyText.h"
#include "viewkit/CircularAvatarWithTitle.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CustomCard.h"
#include "viewkit/CustomCardTextButton.h"
#include "viewkit/CustomIconButton.h"
#include "viewkit/CustomLinearProgressIndicator.h"
#include "viewkit/CustomTextButton.h"
#include "viewkit/DetailLeadingWidget.h"
#include "viewkit/DetailListView.h"
#include "viewkit/InputField.h"
#include "viewkit/LeadingWidget.h"
#include "viewkit/MainCustomCard.h"
#include "viewkit/MessageCard.h"
#include "viewkit/MessageScaffold.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/SelectableHorizontalListView.h"
#include "viewkit/TextCopy.h"
#include "viewkit/TitleWidget.h"
#include "viewkit/TotalWidget.h"
#include "viewkit/simpleIconButton.h"

namespace {

// A loopback address that refuses connections: the failure look of network pictures.
const QString unreachable = QStringLiteral("http://127.0.0.1:9/files/images/missing.png");

QWidget *caption(const QString &text)
{
    DetailLeadingOptions options;
    options.isBold = true;
    options.maxLines = 1;
    auto *view = new DetailLeadingWidget(text, options);
    view->setVerticalMargins(14);
    return view;
}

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

const QStringList cardPictures = {QStringLiteral("assets/section/card_1.png"), QStringLiteral("assets/section/card_2.png"),
                                  QStringLiteral("assets/section/card_3.png")};

void openHelp(QWidget *from)
{
    if (Navigator *navigator = Navigator::of(from)) {
        navigator->push(RouterPage::generateRoutePage({QStringLiteral("/SomeRoute"), {}}, [] {
            return new DetailListView(
                cardPictures,
                {QStringLiteral("Card Information (^^Bank Card Details^^)"), QStringLiteral("Crypto Wallet Information"),
                 QStringLiteral("Payment Terms and ^^Timing^^")},
                {QStringLiteral("The name of the cardholder and the ^^16 digits^^ of the card."),
                 QStringLiteral("Your wallet address for payments in ^^USDT^^."),
                 QStringLiteral("Payments are processed by the ^^21st^^ of each month.")},
                QStringLiteral("Payment & ^^Wallet^^"), QStringLiteral("How your ^^income^^ reaches you"));
        }));
    }
}

} // namespace

ViewGallery::ViewGallery(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("viewGallery"));
    QList<QWidget *> children;
    auto add = [&](QWidget *view) { children.append(view); };

    // Text views
    add(caption(QStringLiteral("^^Text^^ views")));
    add(new TitleWidget(QStringLiteral("Quillet ^^gallery^^")));
    add(new TitleWidget(QStringLiteral("A header title, cut with an ellipsis when the window is too narrow for it"), true));
    add(new LeadingWidget(QStringLiteral("Leading line with ^^emphasis^^ and a light end")));
    {
        DetailLeadingOptions centred;
        centred.alignment = Qt::AlignHCenter;
        centred.isSmall = true;
        DetailLeadingOptions large;
        large.isLarge = true;
        large.isBold = true;
        large.alignment = Qt::AlignRight;
        DetailLeadingOptions limited;
        limited.maxLines = 2;
        add(new DetailLeadingWidget(QStringLiteral("^^Verify^^ your account"), {}));
        add(new DetailLeadingWidget(QStringLiteral("Small and centred, with ^^emphasis^^"), centred));
        add(new DetailLeadingWidget(QStringLiteral("Large, bold, ^^right^^"), large));
        add(new DetailLeadingWidget(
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
        TextCopyOptions copyable;
        copyable.copyable = true;
        copyable.bordered = true;
        add(new TextCopy(QStringLiteral("app-ads.txt line"),
                         QStringLiteral("google.com, pub-0000000000000000, DIRECT, f08c47fec0942fa0"), copyable));
        TextCopyOptions darkBox;
        darkBox.darkBox = true;
        darkBox.copyable = true;
        add(onDark(new TextCopy(QStringLiteral("^^Wallet^^ (dark box)"), QStringLiteral("TQ3h8n1v9x2s7dK4mP6rW5yZ"), darkBox)));
        TextCopyOptions progress;
        progress.showProgress = true;
        progress.progress = 0.4567;
        add(new TextCopy(QStringLiteral("Income this month"), QStringLiteral("$45.67 of $100.00"), progress));
        TextCopyOptions empty;
        empty.showProgress = true;
        empty.progress = 0;
        empty.progressColor = NamedColors::green();
        add(new TextCopy(QStringLiteral("Nothing yet"), QStringLiteral("$0.00"), empty));
        add(row({new TotalWidget(QStringLiteral("Earnings"), QStringLiteral("$12.40")),
                 new TotalWidget(QStringLiteral("Impressions"), QStringLiteral("18,204")),
                 new TotalWidget(QStringLiteral("Clicks"), QStringLiteral("311"))}));
    }

    // Cards
    add(caption(QStringLiteral("^^Cards^^")));
    {
        add(row({new CustomCard(new DetailLeadingWidget(QStringLiteral("A raised ^^card^^"))),
                 new CustomCard(new DetailLeadingWidget(QStringLiteral("A flat box")), Qt::transparent)}));
        auto *carousel = new MainCustomCard(
            {QStringLiteral("Payment & ^^Wallet^^ Management"), cardPictures,
             {QStringLiteral("^^Complete Payment^^ Data"), QStringLiteral("all the payment with ^^USDT^^ every month")},
             {new CustomCardTextButton(QStringLiteral("more"), [](auto stop) { stop(); }, QStringLiteral("arrowForward"))},
             PictureView::Fit::Cover});
        auto *failing = new MainCustomCard({QStringLiteral("Network pictures: ^^failed^^ and ^^loading^^"),
                                            {unreachable, QStringLiteral("http://127.0.0.1:9/files/images/later.png")},
                                            {QStringLiteral("A picture that could not be loaded")},
                                            {},
                                            PictureView::Fit::Cover});
        failing->picture(1)->showLoadingState();
        add(new FormResponsive({carousel, failing}));
        add(new FormResponsive(
            {new MessageCard(QStringLiteral("Verify Your Account\""), QString(),
                             {NamedColors::blue(), NamedColors::blue(), NamedColors::blue900()}, [this] { openHelp(this); }),
             new MessageCard(QStringLiteral("Not accepted :"),
                             QStringLiteral("The store link does not open the application's page; correct it and "
                                            "send the application again."),
                             {NamedColors::blue(), NamedColors::blue(), NamedColors::orange800()}, [this] { openHelp(this); })}));
        add(row({new CircularAvatarWithTitle(QString()),
                 new CircularAvatarWithTitle(QString(), true, QStringLiteral("Small ^^avatar^^")),
                 new CircularAvatarWithTitle(unreachable, false, QStringLiteral("Failed picture"),
                                             {new CustomCardTextButton(QStringLiteral("review"), [](auto stop) { stop(); },
                                                                       QStringLiteral("arrowForward"))})}));
        auto flags = std::make_shared<const QList<bool>>(QList<bool>{true, true, true, true, false, false});
        add(onDark(new CustomLinearProgressIndicator(
            QStringLiteral("Getting ready"),
            {QStringLiteral("Stores opened"), QStringLiteral("Logged in"), QStringLiteral("User loaded"),
             QStringLiteral("Applications loaded"), QStringLiteral("Statistics loaded"), QStringLiteral("Version checked")},
            flags)));
        add(onDark(new CustomLinearProgressIndicator(QStringLiteral("Nothing done ^^yet^^"), {QStringLiteral("one")},
                                                     std::make_shared<const QList<bool>>(QList<bool>{false}))));
    }

    // Navigation
    add(caption(QStringLiteral("^^Navigation^^")));
    {
        add(new BackButtonRow([this] {
            MessageScaffold(this).show(NamedColors::blue(), QString(), QStringLiteral("back pressed"),
                                       MessageScaffold::successIcon());
        }));
        QList<QWidget *> buttons;
        for (NavigationItems item : NavigationItemsExtensions::values())
            buttons.append(new NavigationButton([] {}, NavigationItemsExtensions::iconName(item), item == NavigationItems::home));
        add(row(buttons, true));
        add(new CustomTextButton(QStringLiteral("Don't have an account?"), QStringLiteral("Sign up"), [this] {
            MessageScaffold(this).show(NamedColors::green(), QStringLiteral("The link was tapped."),
                                       QStringLiteral("Sign up"), MessageScaffold::successIcon());
        }));
        add(new SelectableHorizontalListView({QStringLiteral("Today"), QStringLiteral("Yesterday"),
                                              QStringLiteral("Last 7 days"), QStringLiteral("Last 28 days"),
                                              QStringLiteral("This month"), QStringLiteral("Last month"),
                                              QStringLiteral("This year")},
                                             2, {}));
        add(new SelectableHorizontalListView({}, 0, {}));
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
        InputFieldOptions code;
        code.label = QStringLiteral("Verification code");
        code.hintText = QStringLiteral("5 digits");
        code.digitsOnly = true;
        code.maxLength = 5;
        code.showPaste = true;
        InputFieldOptions password;
        password.label = QStringLiteral("Password");
        password.text = QStringLiteral("secret-example");
        password.obscurable = true;
        InputFieldOptions invalid;
        invalid.label = QStringLiteral("E-mail");
        invalid.text = QStringLiteral("not an address");
        invalid.validator = [](const QString &text) -> std::optional<QString> {
            if (text.contains(QLatin1Char('@')))
                return std::nullopt;
            return QStringLiteral("Please enter a valid e-mail address.");
        };
        InputFieldOptions description;
        description.label = QStringLiteral("Description (optional)");
        description.hintText = QStringLiteral("A few words about your app");
        description.minLines = 3;
        description.maxLines = 5;
        description.maxLength = 1000;
        description.flex = 2;
        auto *invalidField = buildInputField(invalid);
        invalidField->_validateInput(invalidField->text());
        add(new FormResponsive({buildInputField(name), buildInputField(code), buildInputField(password), invalidField,
                                buildInputField(description)},
                               {2, 2, 1}));
    }

    // Buttons
    add(caption(QStringLiteral("^^Buttons^^")));
    {
        auto never = [](const LoadingButton::StopAction &) {};
        auto quick = [](const LoadingButton::StopAction &stop) { stop(); };
        const QList<QColor> blue = {NamedColors::blue(), NamedColors::blue()};
        const QList<QColor> red = {NamedColors::red(), NamedColors::red()};
        auto *busyConfirm = new ConfirmButton(QStringLiteral("Sending"), never, blue);
        busyConfirm->setIcon(QStringLiteral("arrowForward"));
        auto *confirm = new ConfirmButton(QStringLiteral("Confirm"), quick, blue);
        confirm->setIcon(QStringLiteral("arrowForward"));
        add(row({confirm, busyConfirm}));
        add(row({new ConfirmButton(QStringLiteral("Delete"), quick, red, false)}));
        auto *busyIcon = new CustomIconButton(QStringLiteral("Adding"), QStringLiteral("plus"), never);
        add(row({new CustomIconButton(QStringLiteral("Add app"), QStringLiteral("plus"), quick), busyIcon,
                 new CustomIconButton(QStringLiteral("No icon"), QStringLiteral("plus"), quick, false),
                 new CustomIconButton(QStringLiteral("Delete"), QStringLiteral("close"), quick, true,
                                      {NamedColors::red(), NamedColors::orange800()})},
                true));
        auto *busySimple = new simpleIconButton(QStringLiteral("Loading"), QString(), never);
        add(row({new simpleIconButton(QStringLiteral("Ad units"), QStringLiteral("3"), quick), busySimple}));
        auto *busyText = new CustomCardTextButton(QStringLiteral("refreshing"), never, QStringLiteral("arrowForward"));
        add(row({new CustomCardTextButton(QStringLiteral("more info ..."), quick, QStringLiteral("arrowForward")),
                 busyText},
                true));
        for (LoadingButton *button : QList<LoadingButton *>{busyConfirm, busyIcon, busySimple, busyText})
            button->press();
    }

    // Banners and pages
    add(caption(QStringLiteral("^^Banners^^ and pages")));
    {
        add(row({new CustomIconButton(QStringLiteral("Success"), QStringLiteral("success"),
                                      [this](auto) {
                                          MessageScaffold(this).show(NamedColors::green(),
                                                                     QStringLiteral("Your application was ^^sent^^."),
                                                                     QStringLiteral("Application added"),
                                                                     MessageScaffold::successIcon());
                                      },
                                      true, {NamedColors::green(), NamedColors::green()}, false),
                 new CustomIconButton(QStringLiteral("Warning"), QStringLiteral("warning"),
                                      [this](auto) {
                                          MessageScaffold(this).show(
                                              NamedColors::red(),
                                              QStringLiteral("The server refused the request.\nCheck the fields.\nThen "
                                                             "send it again."),
                                              QStringLiteral("Request refused"), MessageScaffold::warningIcon());
                                      },
                                      true, {NamedColors::red(), NamedColors::red()}, false)},
                true));
        add(row({new CustomIconButton(QStringLiteral("Help page"), QStringLiteral("list"), [this](auto) { openHelp(this); },
                                      true, {}, false),
                 new CustomIconButton(QStringLiteral("Missing route"), QStringLiteral("close"),
                                      [this](auto) {
                                          if (Navigator *navigator = Navigator::of(this))
                                              navigator->pushNamed(QStringLiteral("/home_app"));
                                      },
                                      true, {NamedColors::orange700(), NamedColors::orange700()}, false)},
                true));
    }

    AppBarNavigatorOptions options;
    options.title = QStringLiteral("View ^^gallery^^");
    options.isHeader = true;
    options.children = children;
    options.cardColored = true;
    options.headerColored = true;
    options.showThemeSwitch = true;
    options.showClose = false;
    m_frame = new AppBarNavigator(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

/*
 * Builds the first-review form: the app's data as copyable texts, fields for the AdMob id and the
 * ads text line, a thumbnail field with a live preview, a screenshot list with previews, and the
 * accept and reject decisions. On construction it scrapes the store page through ImageFetcher. The
 * icon fills the thumbnail field and preview, then the screenshots fill the list, unless the
 * administrator has already edited them. Field rules are gated by m_check, which check() and the
 * check buttons set only for the length of one validation. Accepting first waits for any preview
 * still loading, then validates every field and sends one review through
 * AcceptApplicationController.
 */
#include "admin/InitialReviewForm.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/PictureGrid.h"
#include "admin/Spaced.h"
#include "common/Console.h"
#include "controllers/admin/AcceptApplicationController.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/DetailText.h"
#include "viewkit/Icons.h"
#include "viewkit/PictureView.h"
#include "viewkit/InputField.h"
#include "viewkit/Spinner.h"
#include "viewkit/TextCopy.h"
#include "viewkit/Markup.h"
#include "viewkit/TitleText.h"
#include "viewkit/GradientButton.h"

namespace {

const QColor green800 = QColor::fromRgba(0xFF2E7D32);
const QString noImage = QStringLiteral("No image available");

// Why a picture cannot be sent yet, or nothing when it has loaded.
std::optional<QString> loadMessage(const AppAvatarRow *avatar, const QString &which)
{
    // A missing avatar counts as a failure; thumbnailAvatar returns none when the preview is not
    // of the field's current text. Only Loaded passes, and any other state asks for a retry.
    if (!avatar || avatar->pictureFailed() || avatar->picture()->state() == PictureView::State::Failed)
        return QStringLiteral("%1 could not be loaded from this address").arg(which);
    if (avatar->picture()->state() != PictureView::State::Loaded)
        return QStringLiteral("%1 is still loading: accept again once it shows").arg(which);
    return std::nullopt;
}

InputField *field(const QString &label, const QString &hint, std::function<std::optional<QString>(const QString &)> rule)
{
    InputFieldOptions options;
    options.label = label;
    options.hintText = hint;
    options.maxLength = 1000;
    options.validator = std::move(rule);
    return buildInputField(options);
}

// Inset like the input fields' boxes, so that two side by side keep a gap and line up with them.
QWidget *spacedCopyable(const QString &label, const QString &value)
{
    TextCopyOptions options;
    options.copyable = true;
    options.wrapped = true;
    return spaced(new TextCopy(label, value, options), 2, 4);
}

void replaceContent(QWidget *holder, QWidget *content)
{
    QLayout *layout = holder->layout();
    // Every item is taken out and its widget deleted before the new content goes in, so the holder
    // never shows two previews at once.
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Never the sender: the buttons that rebuild the previews live in the fields.
        delete item->widget();
        delete item;
    }
    layout->addWidget(content);
}

QWidget *holder(const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 8);
    return box;
}

} // namespace

InitialReviewForm::InitialReviewForm(const QString &name, const QString &url, const QString &description,
                                     const QString &platform, qint64 appId, QWidget *parent)
    : KitView(parent), m_name(name), m_url(url), m_appId(appId),
      m_previewHolder(holder(QStringLiteral("thumbnailPreview"))),
      m_screenshotHolder(holder(QStringLiteral("screenshotPreviews")))
{
    // The single-shot timer restarts on each keystroke, so previewFieldText runs once typing
    // pauses for 400 ms. Three characters typed 100 ms apart give one preview, 400 ms after the
    // last.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(400);
    connect(m_previewTimer, &QTimer::timeout, this, &InitialReviewForm::previewFieldText);
    setObjectName(QStringLiteral("FirstAdminVerification"));

    // A field's rule shows when a decision is pressed; typing in the field clears it.
    auto when = [this](Check kind, std::function<std::optional<QString>(const QString &)> rule) {
        // The wrapped rule runs only while m_check equals kind. The AdMob id rule runs under
        // Check::Accept and returns nothing under Reject, so pressing reject never marks that
        // field.
        return [this, kind, rule](const QString &text) -> std::optional<QString> {
            return m_check == kind ? rule(text) : std::nullopt;
        };
    };

    auto *gap = new QWidget;
    gap->setFixedHeight(10);
    m_pubToken = field(QStringLiteral("pub token : "), QStringLiteral("pub://..."),
                       when(Check::Accept, AdminChecks::admobAppId));
    m_pubToken->setObjectName(QStringLiteral("pubTokenField"));
    m_pubTxt = field(QStringLiteral("add pubTxt : "), QStringLiteral("pub://..."),
                     when(Check::Accept, AdminChecks::adsTxtLine));
    m_pubTxt->setObjectName(QStringLiteral("pubTxtField"));

    InputFieldOptions thumbnailOptions;
    thumbnailOptions.label = QStringLiteral("add thumbnail : ");
    thumbnailOptions.hintText = QStringLiteral("...");
    thumbnailOptions.maxLength = 1000;
    thumbnailOptions.showCheck = true;
    thumbnailOptions.validator = [this](const QString &text) -> std::optional<QString> {
        // The thumbnail rule runs for an acceptance and for the check button (Entry);
        // thumbnailMessage adds the load check only under Accept.
        return m_check == Check::Accept || m_check == Check::Entry ? thumbnailMessage(text) : std::nullopt;
    };
    // Typing is entering: the field's text is what an acceptance sends.
    thumbnailOptions.onChanged = [this](const QString &) {
        // An acceptance waiting for pictures is called off, because the picture it waits for may
        // no longer be the one that would be sent.
        m_thumbnailEdited = true;
        m_acceptWhenLoaded = false;
        m_previewTimer->start();
    };
    thumbnailOptions.onCheck = [this](const QString &text) {
        m_thumbnailEdited = true;
        // m_check goes back to None right after, so the next keystroke's validation returns
        // nothing and clears the message.
        m_check = Check::Entry;
        m_thumbnailField->_validateInput(text);
        m_check = Check::None;
        // Only a web address is previewed; anything else shows the broken-image icon.
        if (m_thumbnailField->errorText().isEmpty())
            m_preview = text.trimmed();
        else
            m_preview.reset();
        showPreview();
    };
    m_thumbnailField = buildInputField(thumbnailOptions);
    m_thumbnailField->setObjectName(QStringLiteral("thumbnailField"));

    InputFieldOptions screenshotOptions;
    screenshotOptions.label = QStringLiteral("add screenShots : ");
    screenshotOptions.hintText = QStringLiteral("...");
    screenshotOptions.maxLength = 1000;
    screenshotOptions.showCheck = true;
    screenshotOptions.showClear = true;
    screenshotOptions.validator = [this](const QString &text) { return screenshotMessage(text); };
    screenshotOptions.onCheck = [this](const QString &text) {
        // The address is appended only when pictureAddress accepts it; a refused entry leaves the
        // list and the field as they were, with the message shown. Nothing here compares it with
        // the addresses already listed.
        m_check = Check::Entry;
        m_screenshotField->_validateInput(text);
        m_check = Check::None;
        if (!m_screenshotField->errorText().isEmpty())
            return;
        m_screenshotsEdited = true;
        m_screenshots.append(text.trimmed());
        // Added: the field is free for the next address (and holds nothing unconfirmed).
        m_screenshotField->setText(QString());
        addScreenShotWidget();
    };
    screenshotOptions.onClear = [this] {
        // Marked as edited, so a later scraper answer does not refill the emptied list.
        // Revalidating with m_check at None clears any message on the field.
        m_screenshotsEdited = true;
        m_screenshots.clear();
        m_screenshotField->_validateInput(m_screenshotField->text());
        addScreenShotWidget();
    };
    m_screenshotField = buildInputField(screenshotOptions);
    m_screenshotField->setObjectName(QStringLiteral("screenshotField"));

    auto *accepted = new GradientButton(QStringLiteral("accepted"), QStringLiteral("1"), [this](auto) { accept(); },
                                        {green800, green800}, false);
    accepted->setObjectName(QStringLiteral("acceptButton"));

    InputFieldOptions reasonOptions;
    reasonOptions.label = QStringLiteral("Not Accepted:");
    reasonOptions.hintText = QStringLiteral("...");
    reasonOptions.maxLength = 1000;
    reasonOptions.showPaste = true;
    reasonOptions.minLines = 3;
    reasonOptions.maxLines = 5;
    reasonOptions.validator = when(Check::Reject, AdminChecks::rejectionReason);
    m_reason = buildInputField(reasonOptions);
    m_reason->setObjectName(QStringLiteral("reasonField"));

    auto *rejected = new GradientButton(QStringLiteral("Send Rejected"), QStringLiteral("1"),
                                        [this](auto) { reject(); },
                                        {NamedColors::orange800(), NamedColors::orange800()}, false);
    rejected->setObjectName(QStringLiteral("rejectButton"));

    // Under the heading: the store page loading, then why it gave no pictures (if it did not).
    m_scrapeRow = new QWidget;
    m_scrapeRow->setObjectName(QStringLiteral("scrapeStatus"));
    auto *scrapeLayout = new QHBoxLayout(m_scrapeRow);
    scrapeLayout->setContentsMargins(4, 0, 4, 4);
    scrapeLayout->setSpacing(8);
    m_spinner = new Spinner(18);
    scrapeLayout->addWidget(m_spinner, 0, Qt::AlignVCenter);
    DetailTextOptions scrapeOptions;
    scrapeOptions.isSmall = true;
    m_scrapeText = new DetailText(QStringLiteral("Loading the store page..."), scrapeOptions);
    m_scrapeText->setObjectName(QStringLiteral("scrapeText"));
    scrapeLayout->addWidget(m_scrapeText, 1);
    auto *thumbnailArea = new QWidget;
    auto *thumbnailColumn = new QVBoxLayout(thumbnailArea);
    thumbnailColumn->setContentsMargins(0, 0, 0, 0);
    thumbnailColumn->setSpacing(0);
    thumbnailColumn->addWidget(m_scrapeRow);
    thumbnailColumn->addWidget(m_previewHolder);

    auto *nameTitle = new TitleText(Markup::escape(name));
    nameTitle->setObjectName(QStringLiteral("appName"));
    const QList<QWidget *> items{gap,
                                 nameTitle,
                                 spacedCopyable(QStringLiteral("Description"), description),
                                 spacedCopyable(QStringLiteral("Platform"), platform),
                                 spacedCopyable(QStringLiteral("app url"), url),
                                 m_pubToken,
                                 m_pubTxt,
                                 new TitleText(QStringLiteral("thumbNail")),
                                 m_thumbnailField,
                                 thumbnailArea,
                                 new TitleText(QStringLiteral("screenShots")),
                                 m_screenshotField,
                                 m_screenshotHolder,
                                 spaced(accepted),
                                 m_reason,
                                 spaced(rejected)};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // One cell to a row at every width: the description is read whole, not in half a row.
    layout->addWidget(new FormResponsive(items, QList<int>(items.size(), 1), {1}, {1}));

    // The form starts with the broken-image preview, since m_preview is empty, and an empty
    // screenshot grid, then starts the scrape whose answers rebuild both.
    showPreview();
    addScreenShotWidget();
    thumbNailVoid();
}

QString InitialReviewForm::thumbnail() const
{
    return m_thumbnailField->text().trimmed();
}

QString InitialReviewForm::scrapeStatus() const
{
    // Empty when the row is hidden, which happens after a scrape that ended without a problem;
    // otherwise the loading, waiting or problem text.
    return m_scrapeRow->isHidden() ? QString() : m_scrapeText->text();
}

std::optional<QString> InitialReviewForm::thumbnailMessage(const QString &text) const
{
    // Before any hand edit, the two placeholder texts the scraper writes into the field are
    // refused with a request for an address; after an edit the same text goes to pictureAddress
    // like any other.
    if (!m_thumbnailEdited && (text == noImage || text == ImageFetcher::unreadableText))
        return QStringLiteral("The store page gave no icon: enter its http or https address");
    if (const auto wrong = AdminChecks::pictureAddress(text))
        return wrong;
    // The load state is judged only for an acceptance, so the check button accepts a well-formed
    // address before its picture has loaded.
    if (m_check == Check::Accept)
        return loadMessage(thumbnailAvatar(), QStringLiteral("The picture"));
    return std::nullopt;
}

AppAvatarRow *InitialReviewForm::thumbnailAvatar() const
{
    auto *avatar = m_previewHolder->findChild<AppAvatarRow *>(QStringLiteral("thumbnailAvatar"));
    // The avatar counts only while the preview shows the field's current trimmed text. Between a
    // change and previewFieldText this returns nullptr, and loadMessage reports a failure.
    return avatar && m_preview == thumbnail() ? avatar : nullptr;
}

std::optional<QString> InitialReviewForm::screenshotsLoadMessage() const
{
    const auto avatars = m_screenshotHolder->findChildren<AppAvatarRow *>(QStringLiteral("screenshotAvatar"));
    // Stops at the first avatar that failed or is still loading, counting from 1 in the order
    // found. With three avatars and the second loading, the text is "Screenshot 2 is still
    // loading..." followed by the clear-button hint.
    for (qsizetype i = 0; i < avatars.size(); ++i) {
        if (auto message = loadMessage(avatars.at(i), QStringLiteral("Screenshot %1").arg(i + 1)))
            return *message + QStringLiteral(" (the clear button empties the list)");
    }
    return std::nullopt;
}

QList<PictureView *> InitialReviewForm::loadingPictures() const
{
    QList<PictureView *> loading;
    QList<AppAvatarRow *> avatars = m_screenshotHolder->findChildren<AppAvatarRow *>();
    // Avatars are gathered from both holders by type, whatever their name, so an acceptance waits
    // for the thumbnail as well as the screenshots.
    avatars += m_previewHolder->findChildren<AppAvatarRow *>();
    for (AppAvatarRow *avatar : std::as_const(avatars)) {
        if (avatar->picture()->state() == PictureView::State::Loading)
            loading.append(avatar->picture());
    }
    return loading;
}

void InitialReviewForm::watchLoads()
{
    // Does nothing unless an acceptance is waiting. It is called after every rebuild, so new
    // previews join the wait.
    if (!m_acceptWhenLoaded)
        return;
    // Previews rebuilt meanwhile (the scraper's answer) are watched as well.
    for (PictureView *picture : loadingPictures())
        connect(picture, &PictureView::stateChanged, this, &InitialReviewForm::acceptOnceLoaded,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // This call also ends the wait when nothing is loading any more, for example after a rebuild
    // that replaced the loading previews, where no stateChanged would come.
    QMetaObject::invokeMethod(this, &InitialReviewForm::acceptOnceLoaded, Qt::QueuedConnection);
}

void InitialReviewForm::acceptOnceLoaded()
{
    // Runs on each state change and goes on only once nothing loads. The flag is cleared before
    // showScrapeEnd, which shows nothing while it is set. The scrape line is restored before
    // accept() validates again.
    if (!m_acceptWhenLoaded || !loadingPictures().isEmpty())
        return;
    m_acceptWhenLoaded = false;
    if (m_scrapingDone)
        showScrapeEnd(m_scrapeProblem);
    else
        m_scrapeText->setText(QStringLiteral("Loading the store page..."));
    accept();
}

void InitialReviewForm::previewFieldText()
{
    // Stops a pending timeout, so a direct call from accept() is not followed by a second run on
    // the same text.
    m_previewTimer->stop();
    const QString text = thumbnail();
    // An address pictureAddress refuses gives no preview (the broken icon). A preview equal to the
    // current one is not rebuilt, which keeps the loaded picture and its state.
    const std::optional<QString> wanted =
        AdminChecks::pictureAddress(text) ? std::nullopt : std::optional<QString>(text);
    if (wanted == m_preview)
        return;
    m_preview = wanted;
    showPreview();
}

std::optional<QString> InitialReviewForm::screenshotMessage(const QString &text) const
{
    // Entry checks only the address form. Accept requires an empty field, because only the list is
    // sent, then the list rule, then the load state. None and Reject give nothing, so typing
    // clears the message.
    switch (m_check) {
    case Check::Entry:
        return AdminChecks::pictureAddress(text);
    case Check::Accept:
        if (!text.trimmed().isEmpty())
            return QStringLiteral("This address is not in the list yet: press the check button to add it, or "
                                  "empty the field");
        if (const auto wrong = AdminChecks::screenshots(m_screenshots))
            return wrong;
        return screenshotsLoadMessage();
    default:
        return std::nullopt;
    }
}

void InitialReviewForm::showPreview()
{
    QWidget *view;
    // Both an empty string and no value show the broken-image icon.
    if (m_preview && !m_preview->isEmpty()) {
        view = new AppAvatarRow(*m_preview);
        view->setObjectName(QStringLiteral("thumbnailAvatar"));
    } else {
        auto *broken = new QLabel;
        broken->setObjectName(QStringLiteral("brokenImage"));
        broken->setPixmap(Icons::pixmap(QStringLiteral("brokenImage"), NamedColors::grey(), 50, devicePixelRatioF()));
        broken->setAccessibleName(tr("No thumbnail"));
        view = broken;
    }
    replaceContent(m_previewHolder, view);
    // A new AppAvatarRow starts loading, so a waiting acceptance has to watch it.
    watchLoads();
}

void InitialReviewForm::addScreenShotWidget()
{
    QList<QWidget *> avatars;
    // Each rebuild creates every screenshot preview anew, so each picture loads again.
    for (const QString &address : std::as_const(m_screenshots)) {
        auto *avatar = new AppAvatarRow(address);
        avatar->setObjectName(QStringLiteral("screenshotAvatar"));
        avatars.append(avatar);
    }
    replaceContent(m_screenshotHolder, new PictureGrid(avatars));
    watchLoads();
}

void InitialReviewForm::thumbNailVoid()
{
    m_note = QStringLiteral("accepted");
    // emplace builds a new fetcher for the app's address and replaces any earlier one if this runs
    // again.
    m_imageFetcher.emplace(m_url);
    // Results are delivered only while the form exists: a closed page drops them.
    QCoro::connect(m_imageFetcher->fetchImageSrc(), this, [this](std::optional<QString> source) {
        // The icon's problem is kept first; screenshotsArrived uses it to choose which failure to
        // show.
        m_iconProblem = m_imageFetcher->failureReason();
        if (m_imageFetcher->pageUnreadable()) {
            // A page built to choke the parser: say so, skip its screenshots, review by hand.
            if (!m_thumbnailEdited) {
                m_preview.reset();
                m_thumbnailField->setText(ImageFetcher::unreadableText);
            }
            Console::line(QStringLiteral("ImageFetcher returned null for fetchImageSrc"));
            showPreview();
            screenshotsArrived({});
            return;
        }
        if (!source) {
            Console::line(QStringLiteral("ImageFetcher returned null for fetchImageSrc"));
            // With no icon the field gets the noImage text, which thumbnailMessage refuses until
            // the field is edited.
            if (!m_thumbnailEdited) {
                m_preview.reset();
                m_thumbnailField->setText(noImage);
            }
        } else {
            Console::line(*source);
            if (!m_thumbnailEdited) {
                m_preview = source;
                m_thumbnailField->setText(*source);
            }
        }
        showPreview();
        // The screenshot fetch starts only after the icon answer, so the two loads run one after
        // the other and scrapingDone comes only at the end.
        QCoro::connect(m_imageFetcher->fetchScreenshots(), this,
                       [this](QStringList screenshots) { screenshotsArrived(screenshots); });
    });
}

void InitialReviewForm::screenshotsArrived(const QStringList &screenshots)
{
    // The icon's problem wins when there is one. Otherwise the fetcher's reason is used only when
    // the screenshots are empty too. With a good icon and zero screenshots the row shows the
    // fetcher's reason; with a good icon and four screenshots the problem is empty and the row
    // hides.
    const QString problem =
        m_iconProblem.isEmpty() && screenshots.isEmpty() ? m_imageFetcher->failureReason() : m_iconProblem;
    // A list changed by hand is kept as it is.
    if (!m_screenshotsEdited) {
        m_screenshots = screenshots;
        // Also when empty: the previews must show exactly what an acceptance sends.
        addScreenShotWidget();
    }
    // The message is shown first, then the flag is set, then the signal is sent, so a listener
    // already sees isScrapingDone() true.
    showScrapeEnd(problem);
    m_scrapingDone = true;
    Q_EMIT scrapingDone();
}

void InitialReviewForm::showScrapeEnd(const QString &problem)
{
    // The problem is stored even while an acceptance waits, so acceptOnceLoaded can show it
    // afterwards.
    m_scrapeProblem = problem;
    if (m_acceptWhenLoaded)
        return; // told once the acceptance's wait ends
    // With no problem the whole row hides, which makes scrapeStatus() return "".
    m_spinner->hide();
    if (problem.isEmpty()) {
        m_scrapeRow->hide();
        return;
    }
    m_scrapeRow->show();
    m_scrapeText->setText(QStringLiteral("No pictures from the store page: ") + Markup::escape(problem));
}

bool InitialReviewForm::check(Check kind, const QList<InputField *> &fields)
{
    InputField *firstWrong = nullptr;
    m_check = kind;
    // Every field is validated, even after a failure, so each shows its own message; the first
    // failing field in list order gets the focus.
    for (InputField *field : fields) {
        field->_validateInput(field->text());
        if (!firstWrong && !field->errorText().isEmpty())
            firstWrong = field;
    }
    // Back to None, so later typing runs the rules with no decision and clears their messages.
    m_check = Check::None;
    focusAndShow(firstWrong);
    return !firstWrong;
}

void InitialReviewForm::accept()
{
    // The preview must show what is sent before its loading can be judged.
    previewFieldText();
    // While an earlier acceptance waits for its answer, a press does nothing.
    if (m_accepting)
        return;
    // A preview still loading turns the press into a wait, and a second press during the wait is
    // ignored. acceptOnceLoaded calls accept() again once nothing loads.
    if (const QList<PictureView *> loading = loadingPictures(); !loading.isEmpty()) {
        if (m_acceptWhenLoaded)
            return;
        m_acceptWhenLoaded = true;
        m_scrapeText->setText(QStringLiteral("Waiting for the pictures to load..."));
        m_spinner->show();
        m_scrapeRow->show();
        watchLoads();
        return;
    }
    // One acceptance at a time: a second press while the first is answered would send it twice.
    if (m_accepting || !check(Check::Accept, {m_pubToken, m_pubTxt, m_thumbnailField, m_screenshotField}))
        return;
    // Cleared by the success and the failure callback alike, so the administrator can press again
    // after a failure.
    m_accepting = true;
    AcceptApplicationController::Review review;
    review.appId = m_appId;
    // The note is the stored text, "accepted" unless changed, not a field's content.
    review.note = m_note;
    review.admobId = m_pubToken->text();
    review.txtContent = m_pubTxt->text();
    review.thumbnail = thumbnail();
    // The list is sent, not the screenshot field's text, which the Accept check requires to be
    // empty.
    review.screenshots = m_screenshots;
    // The outcome is told through the navigator below the page, so that it shows even when the
    // page is closed meanwhile.
    QWidget *lasting = Navigator::of(this);
    if (!lasting)
        lasting = this;
    // The callbacks touch the form only if it still exists when the answer comes.
    QPointer<InitialReviewForm> self(this);
    AcceptApplicationController(lasting, review)
        .accept(
            [self] {
                if (!self)
                    return;
                self->m_accepting = false;
                // On success the page is popped when a navigator is found.
                if (Navigator *navigator = Navigator::of(self))
                    navigator->pop();
            },
            [self] {
                if (self)
                    self->m_accepting = false;
            });
}

void InitialReviewForm::reject()
{
    // Only the reason is checked, under Check::Reject, so the AdMob and picture rules never block
    // a rejection.
    if (!check(Check::Reject, {m_reason}))
        return;
    ChangeApplicationStatusController(this, m_appId, QStringLiteral("admin_reject_init"), m_reason->text())
        .changeAppStatus();
}

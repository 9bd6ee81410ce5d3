#include "admin/InitialReviewForm.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

#include "admin/Spaced.h"
#include "common/Console.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "controllers/admin/SetAdmobAppIdController.h"
#include "controllers/admin/AttachStoreImagesController.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/Icons.h"
#include "viewkit/InputField.h"
#include "viewkit/TextCopy.h"
#include "viewkit/TitleText.h"
#include "viewkit/GradientButton.h"

namespace {

const QColor green800 = QColor::fromRgba(0xFF2E7D32);

InputField *field(const QString &label, const QString &hint)
{
    InputFieldOptions options;
    options.label = label;
    options.hintText = hint;
    options.maxLength = 1000;
    return buildInputField(options);
}

// Inset like the input fields' boxes, so that two side by side keep a gap and line up with them.
QWidget *copyable(const QString &label, const QString &value)
{
    TextCopyOptions options;
    options.copyable = true;
    return spaced(new TextCopy(label, value, options), 2, 4);
}

void replaceContent(QWidget *holder, QWidget *content)
{
    QLayout *layout = holder->layout();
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
    : KitView(parent), m_name(name), m_url(url), m_appId(appId), m_previewHolder(holder(QStringLiteral("thumbnailPreview"))),
      m_screenshotHolder(holder(QStringLiteral("screenshotPreviews")))
{
    setObjectName(QStringLiteral("FirstAdminVerification"));

    auto *gap = new QWidget;
    gap->setFixedHeight(10);
    m_pubToken = field(QStringLiteral("pub token : "), QStringLiteral("pub://..."));
    m_pubToken->setObjectName(QStringLiteral("pubTokenField"));
    m_pubTxt = field(QStringLiteral("add pubTxt : "), QStringLiteral("pub://..."));
    m_pubTxt->setObjectName(QStringLiteral("pubTxtField"));

    InputFieldOptions thumbnailOptions;
    thumbnailOptions.label = QStringLiteral("add thumbnail : ");
    thumbnailOptions.hintText = QStringLiteral("...");
    thumbnailOptions.maxLength = 1000;
    thumbnailOptions.showCheck = true;
    thumbnailOptions.onCheck = [this](const QString &text) {
        m_thumbnail = text;
        m_preview = text;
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
    screenshotOptions.onCheck = [this](const QString &text) {
        m_screenshots.append(text);
        addScreenShotWidget();
    };
    screenshotOptions.onClear = [this] {
        m_screenshots.clear();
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
    m_reason = buildInputField(reasonOptions);
    m_reason->setObjectName(QStringLiteral("reasonField"));

    auto *rejected = new GradientButton(QStringLiteral("Send Rejected"), QStringLiteral("1"),
                                          [this](auto) { reject(); },
                                          {NamedColors::orange800(), NamedColors::orange800()}, false);
    rejected->setObjectName(QStringLiteral("rejectButton"));

    auto *nameTitle = new TitleText(name);
    nameTitle->setObjectName(QStringLiteral("appName"));
    const QList<QWidget *> items{gap,
                                 nameTitle,
                                 copyable(QStringLiteral("Description"), description),
                                 copyable(QStringLiteral("Platform"), platform),
                                 copyable(QStringLiteral("app url"), url),
                                 m_pubToken,
                                 m_pubTxt,
                                 new TitleText(QStringLiteral("thumbNail")),
                                 m_thumbnailField,
                                 m_previewHolder,
                                 new TitleText(QStringLiteral("screenShots")),
                                 m_screenshotField,
                                 m_screenshotHolder,
                                 spaced(accepted),
                                 m_reason,
                                 spaced(rejected)};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FormResponsive(items, {1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1}, {1}));

    showPreview();
    addScreenShotWidget();
    thumbNailVoid();
}

void InitialReviewForm::showPreview()
{
    QWidget *view;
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
}

void InitialReviewForm::addScreenShotWidget()
{
    QList<QWidget *> avatars;
    for (const QString &address : std::as_const(m_screenshots)) {
        auto *avatar = new AppAvatarRow(address);
        avatar->setObjectName(QStringLiteral("screenshotAvatar"));
        avatars.append(avatar);
    }
    replaceContent(m_screenshotHolder,
                   new FormResponsive(avatars, {5, 5, 5, 5, 5}, {4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}));
}

void InitialReviewForm::thumbNailVoid()
{
    m_note = QStringLiteral("accepted");
    m_imageFetcher.emplace(m_url);
    // Results are delivered only while the form exists: a closed page drops them.
    QCoro::connect(m_imageFetcher->fetchImageSrc(), this, [this](std::optional<QString> source) {
        m_preview = source;
        if (m_imageFetcher->pageUnreadable()) {
            // A page built to choke the parser: say so, skip its screenshots, review by hand.
            m_thumbnailField->setText(ImageFetcher::unreadableText);
            Console::line(QStringLiteral("ImageFetcher returned null for fetchImageSrc"));
            showPreview();
            screenshotsArrived({});
            return;
        }
        if (!source) {
            m_thumbnailField->setText(QStringLiteral("No image available"));
            Console::line(QStringLiteral("ImageFetcher returned null for fetchImageSrc"));
        } else {
            m_thumbnail = *source;
            m_thumbnailField->setText(*source);
            Console::line(*source);
        }
        showPreview();
        QCoro::connect(m_imageFetcher->fetchScreenshots(), this,
                       [this](QStringList screenshots) { screenshotsArrived(screenshots); });
    });
}

void InitialReviewForm::screenshotsArrived(const QStringList &screenshots)
{
    m_screenshots = screenshots;
    // Also when empty: the previews must show exactly what an acceptance sends.
    addScreenShotWidget();
    m_scrapingDone = true;
    Q_EMIT scrapingDone();
}

void InitialReviewForm::accept()
{
    // Three independent requests; each reports on its own.
    ChangeApplicationStatusController(this, m_appId, QStringLiteral("pending_txt"), m_note).changeAppStatus();
    // A successful status change closes this page, usually before the other two answer: they
    // report through the navigator below it, or their banners would go with the page. Their
    // texts are taken now for the same reason.
    QWidget *lasting = Navigator::of(this);
    if (!lasting)
        lasting = this;
    SetAdmobAppIdController(lasting, TextField(m_pubToken->text()), TextField(m_pubTxt->text()), m_appId)
        .setAdmobId();
    AttachStoreImagesController(lasting, m_thumbnail, m_screenshots, m_appId).setImageData();
}

void InitialReviewForm::reject()
{
    ChangeApplicationStatusController(this, m_appId, QStringLiteral("admin_reject_init"), m_reason->text())
        .changeAppStatus();
}

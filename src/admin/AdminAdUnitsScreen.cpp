#include "admin/AdminAdUnitsScreen.h"

#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "admin/AdminAdUnitCards.h"
#include "admin/Spaced.h"
#include "api/records/AdUnit.h"
#include "common/Console.h"
#include "controllers/publisher/CreateAdUnitController.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

namespace {

struct Format
{
    const char *label;
    const char *code;
};

const Format formats[] = {
    {"Banner", "banner"},
    {"Interstitial", "interstitial"},
    {"Rewarded interstitial", "rewarded_interstitial"},
    {"Rewarded", "rewarded"},
    {"Native advanced", "native_advanced"},
    {"App open", "app_open"},
};

} // namespace

AdminAdUnitsScreen::AdminAdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent)
    : KitView(parent), m_appId(appId)
{
    setObjectName(QStringLiteral("Admin_AddUnitScreen"));
    QList<QWidget *> buttons;
    for (const Format &format : formats) {
        const QString code = QString::fromUtf8(format.code);
        auto *button = new PillButton(
            QString::fromUtf8(format.label), QStringLiteral("plus"), [this, code](auto) { openFormatDialog(code); },
            true, {}, false);
        button->setObjectName(QStringLiteral("format_") + code);
        button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
        buttons.append(spaced(button, 4, 4));
    }

    QList<QWidget *> cards;
    try {
        // Anything but a list shows no units.
        const QList<AdUnit> units = adUnits.is_array() ? AdUnit::listFrom(adUnits) : QList<AdUnit>();
        cards = AdminAdUnitCards::build(units, this, m_tokenText);
    } catch (const std::exception &e) {
        qDeleteAll(cards);
        cards.clear();
        Console::line(QStringLiteral("Ad unit list unreadable: ") + QString::fromUtf8(e.what()));
    }

    PageFrameOptions options;
    options.title = QStringLiteral("Admin ad Unit");
    options.showClose = true;
    options.cardColored = true;
    options.children = QList<QWidget *>{new FormResponsive(buttons)} + cards;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));
}

AlertDialog *AdminAdUnitsScreen::openFormatDialog(const QString &format)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("adUnitCreation"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    InputFieldOptions options;
    options.label = QStringLiteral("Add unit name : ");
    options.hintText = QStringLiteral("Enter ad unit name");
    options.maxLength = 1000;
    options.text = m_unitName;
    options.onChanged = [this](const QString &text) { m_unitName = text; };
    auto *field = buildInputField(options);
    field->setObjectName(QStringLiteral("unitNameField"));
    column->addWidget(field);
    QPointer<InputField> fieldRef(field);
    auto *add = new ConfirmButton(
        QStringLiteral("add"),
        [this, format, fieldRef](auto) {
            if (fieldRef)
                m_unitName = fieldRef->text();
            CreateAdUnitController controller(this);
            controller.appId = m_appId;
            controller.type = format;
            controller.name = TextField(m_unitName);
            controller.create();
        },
        {NamedColors::blueAccent(), NamedColors::blueAccent()}, false);
    add->setObjectName(QStringLiteral("addUnitConfirm"));
    column->addWidget(add);
    // The dialog puts the keyboard in its first field itself; a second call would move it on.
    return showCustomAlertDialog(content, this, QStringLiteral("add format: ") + format);
}

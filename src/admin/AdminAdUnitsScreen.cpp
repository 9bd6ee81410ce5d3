/*
 * Shows one application's ad units as cards and lets the administrator create new units by format.
 * The cards are first built from the JSON passed in, then rebuilt each time the stored admin
 * application list changes. An existing card is reused when its key is unchanged, so a dialog or
 * press holding it survives. Creating a unit opens a dialog whose name is kept in m_unitName. A
 * successful create asks for a reload of the admin list, and followStoredList then refreshes the
 * cards from it.
 */
#include "admin/AdminAdUnitsScreen.h"

#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "admin/AdminAdUnitCards.h"
#include "admin/Spaced.h"
#include "api/records/AdUnit.h"
#include "common/Console.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/publisher/CreateAdUnitController.h"
#include "store/SessionStore.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

namespace {

// Pairs the label shown on a button with the code sent as the new unit's type.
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

// Everything a card shows, so that a card is remade exactly when the unit changed.
QString keyOf(const AdUnit &unit)
{
    // The fields are joined with newlines, e.g. unit 7 "Home" banner with no token gives
    // "7\nHome\nbanner\n\n". The "token " prefix keeps an empty token distinct from none, so
    // setting a token or deleting the unit changes the key and forces a new card.
    return QStringList{QString::number(unit.id.value_or(0)), unit.name.value_or(QString()),
                       unit.type.value_or(QString()), unit.token ? QStringLiteral("token ") + *unit.token : QString(),
                       unit.is_deleted.value_or(false) ? QStringLiteral("deleted") : QString()}
        .join(QLatin1Char('\n'));
}

} // namespace

AdminAdUnitsScreen::AdminAdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent)
    : KitView(parent), m_appId(appId), m_cardBox(new QWidget), m_cardLayout(new QVBoxLayout(m_cardBox))
{
    setObjectName(QStringLiteral("Admin_AddUnitScreen"));
    QList<QWidget *> buttons;
    for (const Format &format : formats) {
        const QString code = QString::fromUtf8(format.code);
        auto *button = new PillButton(
            QString::fromUtf8(format.label), QStringLiteral("plus"), [this, code](auto) { openFormatDialog(code); },
            true, {}, false);
        button->setObjectName(QStringLiteral("format_") + code);
        // Expanding horizontally lets the buttons share the row width, while the vertical policy
        // is kept as it was.
        button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
        buttons.append(spaced(button, 4, 4));
    }
    m_cardBox->setObjectName(QStringLiteral("adUnitCards"));
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(4);
    showUnits(adUnits);

    PageFrameOptions options;
    options.title = QStringLiteral("Admin ad Unit");
    options.showClose = true;
    options.cardColored = true;
    options.children = QList<QWidget *>{new FormResponsive(buttons), m_cardBox};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageFrame(options, this));
    // From here on, any change to the stored admin list refreshes this page; the JSON given to the
    // constructor is only the first state.
    connect(&SessionStore::instance().adminApplications, &ObservableBase::changed, this,
            &AdminAdUnitsScreen::followStoredList);
}

QList<QWidget *> AdminAdUnitsScreen::cards() const
{
    QList<QWidget *> shown;
    for (int i = 0; i < m_cardLayout->count(); ++i) {
        // Only widget items are counted; spacer or nested layout items are skipped.
        if (QWidget *card = m_cardLayout->itemAt(i)->widget())
            shown.append(card);
    }
    return shown;
}

void AdminAdUnitsScreen::followStoredList()
{
    const Json &apps = SessionStore::instance().adminApplications.get();
    if (!apps.is_array())
        return;
    for (const Json &app : apps) {
        // The match needs an integer "id"; an entry without one, or with another type, is passed
        // over instead of throwing.
        if (app.is_object() && app.contains("id") && app["id"].is_number_integer()
            && app["id"].get<qint64>() == m_appId) {
            // An application without "adunits" clears every card, since an empty array builds
            // none.
            showUnits(app.contains("adunits") ? app["adunits"] : Json::array());
            return;
        }
    }
    // An application that left the list keeps the page as it was.
}

void AdminAdUnitsScreen::showUnits(const Json &adUnits)
{
    QList<AdUnit> units;
    // On a parse failure the error is logged and the current cards stay, because the return comes
    // before the layout is emptied.
    try {
        // Anything but a list shows no units.
        units = adUnits.is_array() ? AdUnit::listFrom(adUnits) : QList<AdUnit>();
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Ad unit list unreadable: ") + QString::fromUtf8(e.what()));
        return;
    }
    // takeAt removes only the layout items. The card widgets stay alive and are either re-added or
    // hidden below.
    while (m_cardLayout->count() > 0)
        delete m_cardLayout->takeAt(0);
    QHash<QString, QPointer<QWidget>> kept;
    for (const AdUnit &unit : std::as_const(units)) {
        const QString key = keyOf(unit);
        // take removes the card from m_cards, so whatever is left in m_cards after the loop is the
        // set of cards no unit matched. If two units share a key, the second builds a fresh card,
        // and kept holds only that second card.
        QPointer<QWidget> card = m_cards.take(key);
        if (!card) {
            // Cards are built one at a time with this page as context and the page's shared token
            // text, so every add-token dialog shares one draft.
            const QList<QWidget *> made = AdminAdUnitCards::build({unit}, this, m_tokenText);
            card = made.value(0);
        }
        if (!card)
            continue;
        m_cardLayout->addWidget(card);
        card->show();
        kept.insert(key, card);
    }
    // A card that went is hidden, not deleted: a dialog or a button press may still hold it. The
    // page deletes it when it closes.
    for (const QPointer<QWidget> &gone : std::as_const(m_cards)) {
        if (gone)
            gone->hide();
    }
    m_cards = kept;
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
    // Every keystroke is copied into m_unitName, so closing the dialog and choosing another format
    // starts from the same draft.
    options.onChanged = [this](const QString &text) { m_unitName = text; };
    auto *field = buildInputField(options);
    field->setObjectName(QStringLiteral("unitNameField"));
    column->addWidget(field);
    QPointer<InputField> fieldRef(field);
    QPointer<AdminAdUnitsScreen> self(this);
    QPointer<QWidget> contentRef(content);
    // One unit per press: the button stays pressable while busy, and a second "add" would make
    // a second unit.
    auto sending = std::make_shared<bool>(false);
    auto *add = new ConfirmButton(
        QStringLiteral("add"),
        [self, format, fieldRef, contentRef, sending](LoadingButton::StopAction press) {
            // A press while a request is in flight is dropped. The sending flag is released only
            // through the wrapped stop, on success or failure.
            if (!self || *sending)
                return;
            *sending = true;
            LoadingButton::StopAction stop = [press, sending] {
                *sending = false;
                press();
            };
            // The name is read from the field once more if it still exists, and the controller
            // receives it through m_unitName.
            if (fieldRef)
                self->m_unitName = fieldRef->text();
            CreateAdUnitController controller(self);
            controller.appId = self->m_appId;
            controller.type = format;
            controller.name = TextField(self->m_unitName);
            controller.create(
                [self, stop, contentRef] {
                    stop();
                    // Done: the dialog closes (a second "add" would make a second unit) and the
                    // new unit comes with the reloaded admin list.
                    if (self) {
                        self->m_unitName.clear();
                        // The new card appears when the stored list changes and followStoredList
                        // rebuilds the cards.
                        LoadAdminApplicationsController::refresh(self);
                    }
                    if (contentRef)
                        AlertDialog::closeHolding(contentRef);
                },
                stop);
        },
        {NamedColors::blueAccent(), NamedColors::blueAccent()});
    add->setObjectName(QStringLiteral("addUnitConfirm"));
    column->addWidget(add);
    // The dialog puts the keyboard in its first field itself; a second call would move it on.
    return showCustomAlertDialog(content, this, QStringLiteral("add format: ") + format);
}

/*
 * Builds the ad units page: a row of format buttons, the unit rows, and a dialog that names and
 * creates a unit. The constructor builds the first rowsAtOnce rows, or every row when none would
 * be shown, and queues the rest in m_waiting. addNextPart then adds one part per timer tick until
 * m_waiting is empty. The format buttons and the empty state's create button both lead to
 * openFormatDialog, whose name text is kept in m_nameController across dialogs.
 */
#include "screens/adunits/AdUnitsScreen.h"

#include <nlohmann/json.hpp>
#include <QPointer>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "api/records/AdUnit.h"
#include "common/Console.h"
#include "controllers/publisher/CreateAdUnitController.h"
#include "screens/adunits/AdUnitRows.h"
#include "viewkit/AfterNextFrame.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/BodyText.h"
#include "screens/applications/WideButton.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "validation/AddApplicationValidator.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

const QList<AdUnitsScreen::Format> &AdUnitsScreen::formats()
{
    // Built once, on the first call. The order sets the buttons' order, and the first entry is the
    // format the empty state's create button uses.
    static const QList<Format> list{
        {QStringLiteral("Banner"), QStringLiteral("banner")},
        {QStringLiteral("Interstitial"), QStringLiteral("interstitial")},
        {QStringLiteral("Rewarded interstitial"), QStringLiteral("rewarded_interstitial")},
        {QStringLiteral("Rewarded"), QStringLiteral("rewarded")},
        {QStringLiteral("Native advanced"), QStringLiteral("native_advanced")},
        {QStringLiteral("App open"), QStringLiteral("app_open")},
    };
    return list;
}

AdUnitsScreen::AdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent) : KitView(parent), m_appId(appId)
{
    setObjectName(QStringLiteral("AddUnitScreen"));
    QPointer<AdUnitsScreen> self(this);
    QList<QWidget *> buttons;
    for (const Format &format : formats()) {
        const QString value = format.value;
        auto *button = new PillButton(
            format.button, QStringLiteral("plus"),
            [self, value](LoadingButton::StopAction stop) {
                // Loading ends at once; the dialog opens only while the screen still exists.
                stop();
                if (self)
                    self->openFormatDialog(value);
            },
            true, {}, false);
        button->setObjectName(QStringLiteral("format_") + value);
        WideButton::widen(button);
        m_formatButtons.append(button);
        auto *cell = new QWidget;
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(4, 4, 4, 4);
        cellLayout->addWidget(button);
        buttons.append(cell);
    }

    bool anyShown = false;
    try {
        // Anything but a list shows no units.
        const QList<AdUnit> units = adUnits.is_array() ? AdUnit::listFrom(adUnits) : QList<AdUnit>();
        // anyShown is true when at least one unit is not flagged deleted; an absent flag counts as
        // shown.
        anyShown = std::any_of(units.cbegin(), units.cend(),
                               [](const AdUnit &unit) { return !unit.is_deleted.value_or(false); });
        // Later rows go to the end of the card, where the empty state would be: only with units shown.
        const qsizetype now = anyShown ? qMin<qsizetype>(rowsAtOnce, units.size()) : units.size();
        // With 40 units and one of them shown, now is 16: 16 rows are built now and 24 wait. With
        // 40 units all deleted, now is 40, so every hidden row is built now and the empty state
        // follows them.
        m_rows = AdUnitRows::build(units.mid(0, now), this);
        m_waiting = units.mid(now);
    } catch (const std::exception &e) {
        // When AdUnit::listFrom throws, anyShown is still false, so the page falls back to the
        // empty state.
        Console::line(QStringLiteral("AddUnitScreen Error: ") + QString::fromUtf8(e.what()));
    }
    QList<QWidget *> children = m_rows;
    // Here every built row is hidden, so the empty state is what the card shows.
    if (!anyShown)
        children.append(emptyState());

    PageFrameOptions options;
    options.title = QStringLiteral(" ad Unit");
    // Three format buttons to a row need more than the usual page width to show whole labels.
    options.contentFlex = 12;
    options.showClose = true;
    options.headerRow = {new FormResponsive(buttons, {3, 3}, {2, 2, 2})};
    options.children = children;
    m_frame = new PageFrame(options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Only a list longer than the first part schedules the rest, after the first frame.
    if (!m_waiting.isEmpty())
        AfterNextFrame::call(this, [this] { addNextPart(); });
}

void AdUnitsScreen::addNextPart()
{
    // Ends the chain: the tick after the last part finds nothing left.
    if (m_waiting.isEmpty())
        return;
    const QList<AdUnit> part = m_waiting.mid(0, rowsAtOnce);
    // Each part takes up to rowsAtOnce units from the front; 24 waiting units give parts of 16 and
    // then 8.
    m_waiting.remove(0, part.size());
    const QList<QWidget *> rows = AdUnitRows::build(part, this);
    for (QWidget *row : rows)
        m_frame->addChild(row);
    m_rows.append(rows);
    // On a timer, not a queued call: queued calls run before the window's pending frame, so a
    // chain of them would hold every frame (and the page opened meanwhile) until the last part.
    QTimer::singleShot(1, this, &AdUnitsScreen::addNextPart);
}

QWidget *AdUnitsScreen::emptyState()
{
    // An empty card says what to do next instead of nothing at all.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("adUnitsEmpty"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    auto *sentence = new BodyText(
        QStringLiteral("No ad units yet. Pick a format above, or ^^create^^ a banner unit to start with."));
    sentence->setObjectName(QStringLiteral("adUnitsEmptyText"));
    column->addWidget(sentence);
    QPointer<AdUnitsScreen> self(this);
    auto *create = new ConfirmButton(
        QStringLiteral("create"),
        [self](LoadingButton::StopAction stop) {
            // Opens the dialog for the first entry of formats(), the banner format.
            stop();
            if (self)
                self->openFormatDialog(formats().constFirst().value);
        },
        {NamedColors::blue(), QColor::fromRgba(0xFF1458E1)}, false);
    create->setObjectName(QStringLiteral("createAdUnitButton"));
    create->setIcon(QStringLiteral("plus"));
    column->addWidget(create);
    return box;
}

AlertDialog *AdUnitsScreen::openFormatDialog(const QString &format)
{
    QPointer<AdUnitsScreen> self(this);
    InputFieldOptions options;
    options.label = QStringLiteral("Add unit :");
    options.hintText = QStringLiteral("Enter ad unit name");
    options.maxLength = 1000;
    // Starts from the text left by any earlier dialog of this screen, and onChanged writes every
    // edit back.
    options.text = m_nameController;
    // An empty message from the validator means the text is valid, which the field receives as
    // nullopt.
    options.validator = [](const QString &text) -> std::optional<QString> {
        const QString message = AddApplicationValidator::validateAddApp(text);
        if (message.isEmpty())
            return std::nullopt;
        return message;
    };
    options.onChanged = [self](const QString &text) {
        if (self)
            self->m_nameController = text;
    };
    InputField *field = buildInputField(options);
    field->setObjectName(QStringLiteral("adUnitNameField"));

    // The add button's callback is made before the dialog exists, so it reaches the dialog through
    // this shared slot. The slot is filled after showCustomAlertDialog returns, and the QPointer
    // reads null once the dialog is destroyed.
    auto dialogRef = std::make_shared<QPointer<AlertDialog>>();
    QPointer<InputField> fieldRef(field);
    auto *add = new ConfirmButton(
        QStringLiteral("add"),
        [self, format, fieldRef, dialogRef](LoadingButton::StopAction stop) {
            if (!self) {
                stop();
                return;
            }
            CreateAdUnitController controller(self);
            controller.appId = self->m_appId;
            controller.type = format;
            // Reads the field while it exists, and otherwise the last text kept in
            // m_nameController.
            controller.name = fieldRef ? TextField(fieldRef.data()) : TextField(self->m_nameController);
            // stop is also the failure callback, so on failure the dialog stays open with its
            // text. On success, the dialog closes and this page is popped.
            controller.create(
                [self, stop, dialogRef] {
                    stop();
                    if (*dialogRef)
                        (*dialogRef)->close();
                    if (self) {
                        if (Navigator *navigator = Navigator::of(self))
                            navigator->pop();
                    }
                },
                stop);
        },
        {NamedColors::blue(), NamedColors::blue()});
    add->setObjectName(QStringLiteral("addAdUnitButton"));
    auto *addCell = new QWidget;
    auto *addLayout = new QHBoxLayout(addCell);
    addLayout->setContentsMargins(0, 8, 0, 0);
    addLayout->addWidget(add);
    auto *content = new FormResponsive({field, addCell}, {1, 1});
    AlertDialog *dialog = showCustomAlertDialog(content, this, QStringLiteral("add format : ") + format);
    *dialogRef = dialog;
    return dialog;
}

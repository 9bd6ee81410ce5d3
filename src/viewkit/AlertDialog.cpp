/*
 * Shows content in a modal-looking overlay: a full-size child of the opener's window that dims the
 * page and centres a rounded panel holding a bold title and the content in a vertical scroll area,
 * keeping keys, clicks and Tab focus inside it. showCustomAlertDialog creates, shows and focuses
 * it; the dialog deletes itself on close, closes when the context widget is destroyed and gives
 * the focus back to the widget that held it on opening. placePanel sizes the panel to the
 * content's height at the current width and is run again on parent resizes, content layout
 * requests, restyling and after showing.
 */
#include "viewkit/AlertDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "viewkit/AccessibleControl.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/RoundedBox.h"

namespace {

// The gap kept between the panel and the window's edges: left and right on non-desktop widths, top
// and bottom always.
constexpr int outerMargin = 16;

// "Delete" becomes "^^Delete^^"; a title already holding "^^", or only white space, is returned
// unchanged.
QString emphasised(const QString &title)
{
    // A title that carries its own markers keeps them.
    if (title.contains(QStringLiteral("^^")) || title.trimmed().isEmpty())
        return title;
    return QStringLiteral("^^") + title + QStringLiteral("^^");
}

} // namespace

// Parented to the context's top-level window so the overlay covers all of it; the focus widget is
// taken before the dialog claims focus, for closeEvent to restore.
AlertDialog::AlertDialog(QWidget *content, QWidget *context, const QString &title)
    : KitView(context->window()), m_title(title), m_content(content), m_previousFocus(QApplication::focusWidget()),
      m_panel(new RoundedBox(this)), m_scroll(new QScrollArea(m_panel)), m_inner(new QWidget)
{
    setObjectName(QStringLiteral("customAlertDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleControl::setRole(this, QAccessible::Dialog);
    // The accessible name drops the markers and collapses white space: "^^Delete  item^^" becomes
    // "Delete item".
    setAccessibleName(QString(title).remove(QStringLiteral("^^")).simplified());
    m_panel->setObjectName(QStringLiteral("customAlertDialogPanel"));
    m_panel->setRadius(20);

    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from field to button, not to the scroller
    panelLayout->addWidget(m_scroll);

    auto *column = new QVBoxLayout(m_inner);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(0);
    DetailTextOptions titleOptions;
    titleOptions.isBold = true;
    m_titleView = new DetailText(emphasised(title), titleOptions);
    m_titleView->setObjectName(QStringLiteral("customAlertDialogTitle"));
    column->addWidget(m_titleView);
    column->addSpacing(10);
    // A null content is allowed and leaves a dialog with only its title.
    if (content)
        column->addWidget(content);
    column->addStretch(1);
    m_scroll->setWidget(m_inner);
    // The panel's own colour and corners show through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_inner->setAutoFillBackground(false);
    // Watched for layout requests, which make the panel measure itself again.
    m_inner->installEventFilter(this);

    if (content) {
        // findChild returns only one ConfirmButton; the QPointer makes the action do nothing once
        // that button is destroyed or hidden.
        if (auto *confirm = content->findChild<ConfirmButton *>()) {
            QPointer<ConfirmButton> button(confirm);
            m_defaultAction = [button] {
                if (button && button->isVisible())
                    button->press();
            };
        }
    }

    // The dialog belongs to its context: it goes when the page that opened it goes.
    connect(context, &QObject::destroyed, this, &QWidget::close);
    // The parent's resizes are followed so the overlay keeps covering the whole window.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    restyle();
    placePanel();
}

AlertDialog *AlertDialog::of(const QWidget *widget)
{
    // The walk starts at the widget itself and follows parents, so a dialog passed in returns
    // itself; null when no dialog holds the widget.
    for (QObject *object = const_cast<QWidget *>(widget); object; object = object->parent()) {
        if (auto *dialog = qobject_cast<AlertDialog *>(object))
            return dialog;
    }
    return nullptr;
}

void AlertDialog::closeHolding(const QWidget *widget)
{
    if (AlertDialog *dialog = of(widget))
        dialog->close();
}

QWidget *AlertDialog::panel() const
{
    return m_panel;
}

bool AlertDialog::event(QEvent *event)
{
    // The page under the dialog has window-wide shortcuts for Escape and Enter (close, confirm);
    // while the dialog holds the focus these keys are its own.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Accepting the override keeps the page's shortcut from firing, and the key is delivered
        // as an ordinary key press that ends in keyPressEvent below.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return KitView::event(event);
}

bool AlertDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    } else if (watched == m_inner && event->type() == QEvent::LayoutRequest) {
        // Fonts change with the width class: the panel follows its content's height.
        QMetaObject::invokeMethod(this, &AlertDialog::placePanel, Qt::QueuedConnection);
    }
    return KitView::eventFilter(watched, event);
}

void AlertDialog::restyle()
{
    // The panel takes the scaffold background of the current light or dark scheme.
    m_panel->setColor(QColor::fromRgba(Styles::isDark(this) ? Styles::darkScaffoldBackgroundColor
                                                             : Styles::lightScaffoldBackgroundColor));
    placePanel();
    // The content restyles after the dialog (fonts, rows by width class): measure again then.
    QMetaObject::invokeMethod(this, &AlertDialog::placePanel, Qt::QueuedConnection);
}

void AlertDialog::placePanel()
{
    const QRect area = rect();
    if (area.isEmpty())
        return;
    const bool desktop = Responsive::widthClassFor(area.width()) == WidthClass::Desktop;
    // Desktop widths get half the area; others get the area less both margins, at least 1: 400 px
    // wide gives 368.
    const int width = desktop ? area.width() / 2 : qMax(1, area.width() - 2 * outerMargin);
    const int innerWidth = width;
    if (QLayout *layout = m_inner->layout())
        layout->activate();
    // A height-for-width of -1 or 0 falls back to the size hint.
    int wanted = m_inner->hasHeightForWidth() ? m_inner->heightForWidth(innerWidth) : -1;
    if (wanted <= 0)
        wanted = m_inner->sizeHint().height();
    // The height is capped at the area less both margins: wanted 300 in an 800 px area gives 302,
    // in a 200 px area 168, and the scroll area shows the rest.
    const int height = qBound(1, wanted + 2, qMax(1, area.height() - 2 * outerMargin));
    m_panel->setGeometry(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width,
                         height);
}

void AlertDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Black at alpha 138 out of 255 dims the page under the dialog.
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void AlertDialog::mousePressEvent(QMouseEvent *event)
{
    // A click outside the panel closes the dialog; the click is accepted either way so it never
    // reaches the page.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
    event->accept();
}

void AlertDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs the content's confirm button when there is one; the dialog itself stays open.
        if (m_defaultAction)
            m_defaultAction();
        return;
    default:
        // Keys never reach the page under the dialog.
        event->accept();
    }
}

void AlertDialog::closeEvent(QCloseEvent *event)
{
    // The resize filter goes first, so a closing dialog stops following its parent before closed
    // is emitted.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    Q_EMIT closed();
    if (m_previousFocus)
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    event->accept();
}

bool AlertDialog::focusNextPrevChild(bool next)
{
    // Tab cycles through the panel only, as in a modal window.
    QList<QWidget *> chain;
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            m_panel->isAncestorOf(widget))
            chain.append(widget);
    }
    if (chain.isEmpty())
        return true;
    // Focus outside the chain starts at its first or last entry; otherwise it wraps: with three
    // entries, next from the last gives (2+1)%3=0, and back from the first gives (0+2)%3=2.
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    if (at < 0)
        target = next ? 0 : chain.size() - 1;
    else
        target = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    m_scroll->ensureWidgetVisible(chain[target]);
    // Returning true keeps Qt from moving the focus itself, even when the chain is empty.
    return true;
}

AlertDialog *showCustomAlertDialog(QWidget *content, QWidget *context, const QString &title)
{
    // Without a context the dialog is not made, and the content, handed over by the caller, is
    // deleted.
    if (!context) {
        delete content;
        return nullptr;
    }
    auto *dialog = new AlertDialog(content, context, title);
    dialog->show();
    dialog->raise();
    dialog->placePanel();
    // Focus the first field or button of the content, else the dialog itself (for Escape).
    dialog->setFocus(Qt::PopupFocusReason);
    // Queued so it runs after the show and the content's first layout: the panel is placed again,
    // and only then does focus move into the content.
    QMetaObject::invokeMethod(
        dialog,
        [dialog] {
            dialog->placePanel();
            dialog->focusFirst();
        },
        Qt::QueuedConnection);
    return dialog;
}

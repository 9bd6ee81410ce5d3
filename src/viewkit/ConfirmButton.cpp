/*
 * Shows a centred white title with an optional icon over a horizontal gradient, turns grey and
 * shows dots while a press is loading, and presses itself on Return or Enter while the focus is
 * within its form.
 */
#include "viewkit/ConfirmButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QPainter>

#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/PageFrame.h"
#include "viewkit/DotsWave.h"
#include "viewkit/Icons.h"
#include "viewkit/TitleText.h"
#include "viewkit/ReadableFill.h"

ConfirmButton::ConfirmButton(const QString &text, PressAction onPressed, QList<QColor> colors, bool withLoading,
                             QWidget *parent)
    : LoadingButton(std::move(onPressed), withLoading, timeout, true, parent), m_colors(ReadableFill::underWhiteText(colors)),
      m_title(new TitleText(text, false, Qt::white, this)), m_icon(new QLabel(this)),
      m_dots(new DotsWave(Qt::white, 20, this))
{
    setObjectName(QStringLiteral("confirmButton"));
    setAccessibleText(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(8);
    row->addStretch(1);
    m_title->setVerticalMargins(8);
    row->addWidget(m_title);
    m_icon->setObjectName(QStringLiteral("confirmIcon"));
    m_icon->hide();
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_dots->hide();
    restyle();

    // Enter anywhere in the form presses the confirm button. With two confirm buttons on one
    // page the key is ambiguous and Qt runs neither.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // A disabled button ignores the key, and so does one whose form does not hold the
            // focus.
            if (isEnabled() && focusIsInForm())
                press();
        });
    }
}

bool ConfirmButton::focusIsInForm() const
{
    const QWidget *focus = QApplication::focusWidget();
    // With no focused widget at all, the key still counts as meant for this form.
    if (!focus)
        return true;
    // The form is the page that holds the button, or the window when it is not on a page.
    const QWidget *form = window();
    // The nearest PageFrame above the button wins, so a button on a page inside another page
    // belongs to the inner page.
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const PageFrame *>(w)) {
            form = w;
            break;
        }
    }
    return form == focus || form->isAncestorOf(focus);
}

void ConfirmButton::setIcon(const QString &name)
{
    m_iconName = name;
    restyle();
    // Hidden while loading, because the dots take its place; showLoading keeps the same rule.
    m_icon->setVisible(!name.isEmpty() && !isLoading());
}

void ConfirmButton::showLoading(bool loading)
{
    m_dots->setVisible(loading);
    m_icon->setVisible(!m_iconName.isEmpty() && !loading);
}

void ConfirmButton::restyle()
{
    const bool desktop = Responsive::isDesktop(this);
    // Dot and icon sizes depend on Responsive::isDesktop and are set only here, at construction
    // and at each restyle.
    m_dots->setDotSize(desktop ? 20 : 15);
    if (!m_iconName.isEmpty()) {
        // Sized with the title, which follows the width class.
        const int size = desktop ? 26 : 22;
        m_icon->setPixmap(Icons::pixmap(m_iconName, Qt::white, size));
        m_icon->setFixedSize(size, size);
    }
}

void ConfirmButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // While loading, the gradient is plain grey to show the button as busy; the radius of 30
    // matches the focus ring's.
    const QList<QColor> colors = isLoading() ? QList<QColor>{NamedColors::grey(), NamedColors::grey()} : m_colors;
    paintGradient(painter, colors, {0, 0.5}, {1, 0.5}, 30);
    paintFocus(painter, 30);
}

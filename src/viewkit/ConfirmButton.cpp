#include "viewkit/ConfirmButton.h"

#include <QHBoxLayout>
#include <QPainter>

#include "shell/NamedColors.h"
#include "shell/Responsive.h"
#include "viewkit/DotsWave.h"
#include "viewkit/TitleWidget.h"

ConfirmButton::ConfirmButton(const QString &text, PressAction onPressed, QList<QColor> colors, bool withLoading,
                             QWidget *parent)
    : LoadingButton(std::move(onPressed), withLoading, timeout, true, parent), m_colors(std::move(colors)),
      m_title(new TitleWidget(text, false, Qt::white, this)), m_dots(new DotsWave(Qt::white, 20, this))
{
    setObjectName(QStringLiteral("confirmButton"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(8);
    row->addStretch(1);
    m_title->setVerticalMargins(8);
    row->addWidget(m_title);
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_dots->hide();
    restyle();
}

void ConfirmButton::showLoading(bool loading)
{
    m_dots->setVisible(loading);
}

void ConfirmButton::restyle()
{
    m_dots->setDotSize(Responsive::isDesktop(this) ? 20 : 15);
}

void ConfirmButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> colors = isLoading() ? QList<QColor>{NamedColors::grey(), NamedColors::grey()} : m_colors;
    paintGradient(painter, colors, {0, 0.5}, {1, 0.5}, 30);
    paintFocus(painter, 30);
}

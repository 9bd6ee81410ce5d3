#include "admin/Spaced.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget *spaced(QWidget *view, int vertical, int horizontal)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->addWidget(view);
    return box;
}

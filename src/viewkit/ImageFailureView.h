#pragma once
// What a card shows for a picture that could not be loaded.
#include <QWidget>

class ImageFailureView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageFailureView(QWidget *parent = nullptr);
};

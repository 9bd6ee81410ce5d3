#pragma once
// An application's picture (or the logo) with its name and actions.
#include "viewkit/WidthClass.h"
#include "viewkit/KitView.h"

class PictureView;
class DetailText;

class AppAvatarRow : public KitView
{
    Q_OBJECT
public:
    AppAvatarRow(const QString &imageAddress, bool small = false, const QString &title = {},
                            QList<QWidget *> actions = {}, QWidget *parent = nullptr);

    static int pictureSizeFor(bool small, WidthClass widthClass);
    PictureView *picture() const { return m_picture; }

protected:
    void restyle() override;

private:
    bool m_small;
    PictureView *m_picture;
    QWidget *m_pictureBox;
};

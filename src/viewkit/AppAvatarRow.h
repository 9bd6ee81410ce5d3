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
    // True once the address gave no picture (the logo stands in for it).
    bool pictureFailed() const { return m_pictureFailed; }

protected:
    void restyle() override;

private:
    bool m_small;
    bool m_pictureFailed = false;
    PictureView *m_picture;
    QWidget *m_pictureBox;
};

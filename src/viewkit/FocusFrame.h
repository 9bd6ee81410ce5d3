#pragma once
// The focus ring for the controls that Qt draws (tool buttons, push buttons, combo boxes): their
// style sheets draw none, so a ring is painted on a see-through overlay around the focused one.
// The kit's painted controls draw their own ring.
#include <QPointer>
#include <QWidget>

class FocusFrame : public QWidget
{
    Q_OBJECT
public:
    // Follows the application's focus from now on (once per application).
    static void install();
    // The control the ring is around now (nullptr when none is shown).
    static QWidget *ringed();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusFrame(QWidget *target);
    QPointer<QWidget> m_target;
    void place();
    static bool wantsRing(const QWidget *widget);
    static void follow(QWidget *now);
};

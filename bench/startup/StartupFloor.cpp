// The floor of the start-up benchmark: the least a Qt Widgets program does to show a frame
// (one window, one label). It reports its first painted frame the way the client's probe does.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

class FloorLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (m_reported)
            return;
        m_reported = true;
        // After the paint has been flushed, as for the client.
        QTimer::singleShot(0, qApp, [] {
            std::fputs("startup-probe: first frame of floor\n", stderr);
            std::fflush(stderr);
            QCoreApplication::exit(0);
        });
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FloorLabel label(QStringLiteral("Hello"));
    label.setMinimumSize(480, 350);
    label.show();
    return app.exec();
}

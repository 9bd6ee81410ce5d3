#pragma once
// The program's one window: minimum 480 × 350, the banner host, and the tree of views
// (TabSelection at the top, then the root). Crossing a width class restyles every view.
#include <QWidget>
#include <optional>

#include "navigation/PageRoute.h"
#include "viewkit/WidthClass.h"

class BannerHost;
class RootView;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minimumWidth = 480;
    static constexpr int minimumHeight = 350;

    explicit MainWindow(std::optional<PageRoute> home = std::nullopt, QWidget *parent = nullptr);

    // Leaves full screen / maximised / minimised, sets the minimum size and a transparent
    // background, then runs ready (not awaited by the caller).
    void prepare(std::function<void()> ready);
    // Restores a minimised window, shows it and activates it.
    void showAndActivate();

    RootView *root() const { return m_root; }
    BannerHost *bannerHost() const { return m_banners; }

    // Environment variable for start-up measurements: a comma-separated list of route names.
    // Once a page opened under one of them has been painted in the shown window, the window
    // prints "startup-probe: first frame of ROUTE" and the program leaves.
    static constexpr const char *startupProbeVariable = "QUILLET_STARTUP_PROBE";

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QStringList m_probeRoutes;
    bool m_probeFired = false;
    bool m_firstFrameOut = false;
    RootView *m_root;
    BannerHost *m_banners;
    std::optional<WidthClass> m_widthClass;
};

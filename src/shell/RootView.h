#pragma once
// The root view: the page stack, and the theme that follows the dark-mode preference
// (never the system's), changing with a 200 ms cross-fade.
#include <QPointer>
#include <optional>

#include "navigation/PageRoute.h"
#include "viewkit/KitView.h"

class Navigator;

class RootView : public KitView
{
    Q_OBJECT
public:
    static constexpr int themeTransitionMs = 200;

    // home: the first page (the splash screen when not given).
    explicit RootView(std::optional<PageRoute> home = std::nullopt, QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    bool isDark() const { return m_dark; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Navigator *m_navigator;
    bool m_dark = true;
    void applyTheme(bool dark, bool animate);
};

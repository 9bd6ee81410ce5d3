#pragma once
// The home tab: onboarding checklist, the selected application, earnings overview, the four
// figures of a chosen period, the ad unit list and two task cards. Its figures are computed
// once, when the tab is created.
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

#include "screens/dashboard/DashboardResults.h"
#include "viewkit/KitView.h"

class PeriodFiguresCard;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;
class ChipStrip;

class DashboardScreen : public KitView
{
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget *parent = nullptr);

    // The typefaces the home shell's first frame on this tab sets text in (sizes and weights),
    // for a start to make ready while it waits. A font missing here is only made when first used.
    static QList<QFont> firstFrameFonts();

    QString selectedPeriod;
    const DashboardResults &results() const { return m_results; }

    PeriodFiguresCard *periodFigures() const { return m_mini; }
    ChipStrip *periodSelector() const { return m_periods; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The row of actions over the statistics (the breakdown, ...).
    QHBoxLayout *actions() const { return m_actions; }

protected:
    void restyle() override;

private:
    DashboardResults m_results;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    QHBoxLayout *m_actions = nullptr;
    ChipStrip *m_periods;
    PeriodFiguresCard *m_mini = nullptr;
    int m_miniIndex = 0;
    void choosePeriod(const QString &period);
    void showPeriod();
    QWidget *actionsRow();
    QWidget *screenShotsCard();
    QWidget *googleAdsCard();
};

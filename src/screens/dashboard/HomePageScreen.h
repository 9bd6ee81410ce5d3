#pragma once
// The home tab: onboarding checklist, the selected application, earnings overview, the four
// figures of a chosen period, the ad unit list and two task cards. Its figures are computed
// once, when the tab is created.
#include <QPointer>
#include <QString>

#include "screens/dashboard/DashboardResults.h"
#include "viewkit/KitView.h"

class MiniInformation;
class QScrollArea;
class QVBoxLayout;
class SelectableHorizontalListView;

class HomePageScreen : public KitView
{
    Q_OBJECT
public:
    explicit HomePageScreen(QWidget *parent = nullptr);

    QString selectedPeriod;
    const DashboardResults &results() const { return m_results; }

    MiniInformation *miniInformation() const { return m_mini; }
    SelectableHorizontalListView *periodSelector() const { return m_periods; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void restyle() override;

private:
    DashboardResults m_results;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    SelectableHorizontalListView *m_periods;
    MiniInformation *m_mini = nullptr;
    int m_miniIndex = 0;
    void choosePeriod(const QString &period);
    void showPeriod();
    QWidget *screenShotsCard();
    QWidget *googleAdsCard();
};

#pragma once
// The home tab's four figures of one period (earnings, impressions, matched requests, show
// rate): two columns on a mobile window, four otherwise.
#include <QList>

#include "metrics/AdmobInfoModel.h"
#include "metrics/MiniInformationData.h"
#include "viewkit/KitView.h"

class InformationCard;
class QVBoxLayout;

class MiniInformation : public KitView
{
    Q_OBJECT
public:
    explicit MiniInformation(const MiniInformationData &data, QWidget *parent = nullptr);

    // The four figures, with no period.
    static QList<AdmobInfoModel> figuresOf(const MiniInformationData &data);
    const QList<AdmobInfoModel> &figures() const { return m_figures; }
    InformationCard *card() const { return m_card; }

protected:
    void restyle() override;

private:
    QList<AdmobInfoModel> m_figures;
    QVBoxLayout *m_layout;
    InformationCard *m_card = nullptr;
    bool m_builtMobile = false;
};

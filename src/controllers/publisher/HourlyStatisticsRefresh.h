#pragma once
// The background statistics refresh: at most once per clock hour.
#include "controllers/session/Controller.h"

class HourlyStatisticsRefresh : public Controller
{
public:
    explicit HourlyStatisticsRefresh(QWidget *context);

    void overall() const;
};

#pragma once
// The background statistics refresh: at most once per clock hour.
#include "controllers/session/Controller.h"

class AdmobOverallController : public Controller
{
public:
    explicit AdmobOverallController(QWidget *context);

    void overall() const;
};

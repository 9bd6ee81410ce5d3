#pragma once
// The user's own record, field by field, with the way to change the password and to complete
// or edit the personal details. Follows the stored record and redraws when it changes.
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "common/Json.h"
#include "viewkit/AppBarNavigator.h"
#include "viewkit/KitView.h"

class QVBoxLayout;

class MainAppPage : public KitView
{
    Q_OBJECT
public:
    explicit MainAppPage(QWidget *parent = nullptr);

    // The eight display texts of a stored user record (absent: nothing).
    static QList<std::optional<QString>> displayValues(const Json &record);
    // " Profile" before the details were given, "edit Profile" after.
    static QString profileButtonText(const Json &record);

    AppBarNavigator *frame() const { return m_frame; }

private:
    QVBoxLayout *m_layout;
    QPointer<AppBarNavigator> m_frame;
    void rebuild();
};

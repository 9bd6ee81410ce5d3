#pragma once
// The user's own record, field by field, with the way to change the password and to complete
// or edit the personal details. Follows the stored record and redraws when it changes.
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "common/Json.h"
#include "viewkit/PageFrame.h"
#include "viewkit/KitView.h"

class QVBoxLayout;

class ProfileScreen : public KitView
{
    Q_OBJECT
public:
    explicit ProfileScreen(QWidget *parent = nullptr);

    // The eight display texts of a stored user record (absent: nothing).
    static QList<std::optional<QString>> displayValues(const Json &record);
    // " Profile" before the details were given, "edit Profile" after.
    static QString profileButtonText(const Json &record);

    PageFrame *frame() const { return m_frame; }

private:
    QVBoxLayout *m_layout;
    QPointer<PageFrame> m_frame;
    void rebuild();
};

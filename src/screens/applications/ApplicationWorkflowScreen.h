#pragma once
// The workflow page of one application: the step indicator, a message card telling what the
// status means (with its help page), and the form of the current step. It is opened with a
// snapshot of the application's values; the controllers close it on success.
#include <optional>

#include "api/records/Application.h"
#include "common/Json.h"
#include "viewkit/KitView.h"

class PageFrame;
class MessageCard;
class WorkflowStepIndicator;

class ApplicationWorkflowScreen : public KitView
{
    Q_OBJECT
public:
    struct Parameters
    {
        QString status;
        QString txtContent;
        QString platform;
        QString name;
        QString description;
        qint64 appId = 0;
        QString url;
        QString txtUrl;
        std::optional<QString> rejectedReason;

        // A new application: status "newApp", id 0, every text empty.
        static Parameters newApplication();
        static Parameters of(const Application &application);
        // Row index of a stored application list; a new application when there is no such row.
        // Throws when a record does not read.
        static Parameters fromList(const Json &applications, int index);
    };

    explicit ApplicationWorkflowScreen(Parameters parameters, QWidget *parent = nullptr);

    const Parameters &parameters() const { return m_parameters; }
    PageFrame *frame() const { return m_frame; }
    // The form of the step, or nullptr.
    QWidget *form() const { return m_form; }
    // What "more info ..." does.
    void openHelp();

private:
    Parameters m_parameters;
    PageFrame *m_frame;
    QWidget *m_form = nullptr;
};

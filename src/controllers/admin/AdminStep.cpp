/*
 * Turns the outcomes of an admin action's requests into words for a banner. An exception becomes a
 * short reason chosen by its failure kind, and a list of steps becomes one sentence naming what
 * was saved and what was not, with the reasons.
 */
#include "controllers/admin/AdminStep.h"

#include <QStringList>

#include "api/RequestFailure.h"

QString AdminStep::reasonOf(const std::exception &error)
{
    // Any exception other than RequestFailure gives a generic reason that carries its own text.
    const auto *failure = dynamic_cast<const RequestFailure *>(&error);
    if (!failure)
        return QStringLiteral("the answer could not be used (%1)").arg(QString::fromUtf8(error.what()));
    switch (failure->kind()) {
    case RequestFailure::Kind::Transport:
        // A timeout is told apart from other transport failures only by this text inside the
        // message.
        if (failure->text().contains(QLatin1String("No answer from the backend")))
            return QStringLiteral("no answer from the backend in time");
        return QStringLiteral("the backend could not be reached");
    case RequestFailure::Kind::Status:
        return QStringLiteral("the backend failed (HTTP %1)").arg(failure->status());
    case RequestFailure::Kind::Decoding:
        return QStringLiteral("the backend's answer could not be read");
    // NotSent leaves the switch and uses the failure's own text below.
    case RequestFailure::Kind::NotSent:
        break;
    }
    QString cause = failure->text();
    const QString wrapper = QStringLiteral("Error occurred: ");
    // Strips one leading wrapper, so "Error occurred: no id" becomes "no id".
    if (cause.startsWith(wrapper))
        cause = cause.mid(wrapper.size());
    return cause;
}

QString AdminStep::summary(const QList<AdminStep> &steps)
{
    QStringList notSaved;
    QStringList saved;
    for (const AdminStep &step : steps) {
        switch (step.result) {
        case Result::Saved:
            saved << step.what;
            break;
        case Result::Refused:
            notSaved << QStringLiteral("%1 (refused: %2)").arg(step.what, step.reason);
            break;
        case Result::Failed:
            notSaved << QStringLiteral("%1 (%2)").arg(step.what, step.reason);
            break;
        case Result::NotSent:
        case Result::LoggedOut:
            // The reason is added only when present: ("the icon", empty) gives "the icon (not
            // sent)", and reason x gives "the icon (not sent: x)".
            notSaved << QStringLiteral("%1 (not sent%2)").arg(step.what, step.reason.isEmpty() ? QString()
                                                                                                : QStringLiteral(": ") + step.reason);
            break;
        }
    }
    QStringList parts;
    // The not-saved part always comes before the saved part.
    if (!notSaved.isEmpty())
        parts << QStringLiteral("Not saved: ") + notSaved.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!saved.isEmpty())
        parts << QStringLiteral("Saved: ") + saved.join(QStringLiteral(", ")) + QLatin1Char('.');
    else if (steps.size() > 1)
        parts << QStringLiteral("Nothing was saved.");
    return parts.join(QLatin1Char(' '));
}

bool AdminStep::allSaved(const QList<AdminStep> &steps)
{
    // An empty list counts as all saved, and loggedOut returns false for it.
    for (const AdminStep &step : steps)
        if (!step.saved())
            return false;
    return true;
}

bool AdminStep::loggedOut(const QList<AdminStep> &steps)
{
    for (const AdminStep &step : steps)
        if (step.result == Result::LoggedOut)
            return true;
    return false;
}

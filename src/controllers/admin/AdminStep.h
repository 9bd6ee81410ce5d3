#pragma once
// One request of an admin action and how it ended, so that an action of several requests can
// tell one outcome: what was saved and what was not, and why.
#include <QList>
#include <QString>
#include <exception>

struct AdminStep
{
    enum class Result {
        Saved,
        Refused,   // the backend answered no
        Failed,    // no usable answer
        NotSent,   // an earlier step failed, or the value was not fit to send
        LoggedOut, // the re-login was refused: the user is on the login page and is told nothing more
    };

    QString what; // "the AdMob id"
    Result result = Result::NotSent;
    QString reason;

    bool saved() const { return result == Result::Saved; }

    // Why a request failed, in words for a banner (the console keeps the details).
    static QString reasonOf(const std::exception &error);
    // "Not saved: the icon (refused: too large). Saved: the status, the AdMob id."
    static QString summary(const QList<AdminStep> &steps);
    static bool allSaved(const QList<AdminStep> &steps);
    static bool loggedOut(const QList<AdminStep> &steps);
};

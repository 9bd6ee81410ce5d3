#pragma once
// The onboarding checklist of a new publisher: four task cards, each done or leading to the
// page that does it. Hidden once every task is done.
#include <QList>
#include <QPointer>

#include "viewkit/KitView.h"

class CardLinkButton;
class FormResponsive;
class CarouselCard;
class QVBoxLayout;

class OnboardingChecklist : public KitView
{
    Q_OBJECT
public:
    struct Doneness
    {
        bool apps = false;     // at least one application
        bool details = false;  // a full name
        bool wallet = false;   // at least one wallet
        bool verified = false; // the account is verified
        bool all() const { return apps && details && wallet && verified; }
        bool operator==(const Doneness &) const = default;
    };
    static Doneness doneness();
    // The first picture of each card, in the order the cards stand.
    static QStringList firstPictures();

    explicit OnboardingChecklist(QWidget *parent = nullptr);

    const Doneness &shown() const { return m_shown; }
    QList<CarouselCard *> cards() const { return m_cards; }
    // The action button of card index (0 first app, 1 wallet, 2 details, 3 verification).
    CardLinkButton *button(int index) const;

private:
    QVBoxLayout *m_layout;
    QPointer<FormResponsive> m_form;
    QList<CarouselCard *> m_cards;
    QList<CardLinkButton *> m_buttons;
    Doneness m_shown;
    bool m_built = false;
    void rebuild();
    CardLinkButton *doneButton();
    CardLinkButton *actionButton(const QString &text, bool withLoading,
                                       std::function<void(std::function<void()>)> action);
    void openApplications(std::function<void()> stop);
    void openNewApplication();
    void openWallet(std::function<void()> stop);
    void openPersonalDetails();
    void openVerification();
};

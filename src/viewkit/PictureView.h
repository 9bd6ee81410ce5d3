#pragma once
// One picture from the assets or the network (through the shared loader and its disk cache),
// drawn to fill or to fit its box, with views for loading and for failure.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class PictureView : public QWidget
{
    Q_OBJECT
public:
    enum class Fit { Fill, Contain, Cover };
    enum class State { Empty, Loading, Loaded, Failed };

    explicit PictureView(QWidget *parent = nullptr);

    // Shows an asset ("assets/section/x.png"): its size is read at once, its pixels when it is
    // first drawn or asked for, so that a carousel of large pictures costs only what is seen.
    void setAsset(const QString &name);
    // Loads a network picture; shows the loading view until it arrives.
    void setNetwork(const QString &address);
    void setPixmap(const QPixmap &pixmap);

    void setFit(Fit fit);
    void setRadius(qreal radius);
    // What is shown while loading / after a failure (owned by this view; nullptr: nothing).
    void setLoadingView(QWidget *view);
    void setFailureView(QWidget *view);
    // Keeps the picture's own width-to-height ratio (or a fixed ratio when > 0).
    void setAspectRatio(qreal ratio);

    State state() const { return m_state; }
    const QPixmap &pixmap() const;
    // Forces the loading look (the gallery shows it).
    void showLoadingState();

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The resource path of an asset name.
    static QString assetPath(const QString &name);
    // Decodes an asset into the format its pixmap keeps (an opaque picture loses its alpha
    // without a copy), so that making the pixmap on the UI thread converts nothing. Any thread.
    static QImage decodeAsset(const QString &name);
    // Decodes these assets on a worker thread, in order, ahead of a page that is about to paint
    // them (the start decodes the home shell's first pictures while it waits for the backend);
    // the first view that paints one takes it.
    static void preloadAssets(const QStringList &names);
    // Waits for decodes still running and drops what nobody took; before the application goes.
    static void finishPreloads();

Q_SIGNALS:
    void stateChanged(PictureView::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    mutable QPixmap m_pixmap;
    mutable QString m_asset; // not decoded yet
    QSize m_assetSize;
    Fit m_fit = Fit::Cover;
    qreal m_radius = 0;
    qreal m_ratio = 0;
    State m_state = State::Empty;
    QPointer<QWidget> m_loadingView;
    QPointer<QWidget> m_failureView;
    quint64 m_request = 0;
    void setState(State state);
    void placeOverlays();
};

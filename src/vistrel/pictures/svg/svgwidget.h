// Copyright (c) Vistrel developers
#pragma once
#include "host/pictureobjectowner.h"
#include "pictures/common/picturewindow.h"
#include "pictures/svg/embeddedsvgviewer.h"

#include <QHash>
#include <QMap>
#include <QMultiMap>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QVector>

namespace Ui {
class SvgWidget;
}
class QPushButton;
class QRect;
class QTimer;
class QVBoxLayout;
class SvgBindings;
namespace vsvg {
class QSvgNode;
class QSvgStyleProperty;
} // namespace vsvg

/// The window of one live SVG station picture ("GEMAAL.SVG", or "GEMAAL.SVG#7" for station 7):
/// it fetches the picture and the tables, images and station file it names into the store's
/// file cache, binds the picture's elements to live tags, writes their evaluated state into
/// the picture every second (blinking included) and repaints only what changed, runs the
/// actions of clicked elements and of opening and closing, shows sub-pictures beside itself,
/// carries the station's tool bar and graph, prints, and at the end releases exactly the tags
/// it took, keeping their last values in the cache.
class SvgWidget : public PictureWindow, public PictureObjectOwner
{
    Q_OBJECT
    Q_INTERFACES(PictureObjectOwner)
public:
    /// The blink and evaluation period (milliseconds).
    static constexpr int blinkIntervalMs = 1000;
    /// A picture not shown this long after opening is reported missing (milliseconds).
    static constexpr int arrivalTimeoutMs = 30000;

    SvgWidget(TcpClient *serverLink, DBMemory *dataStore, int stationNumber,
              const QString &pictureName, bool useChartTrends, QWidget *owner, int iconSize,
              SvgWidget *hostPicture = nullptr);
    ~SvgWidget() override;

    /// Whether a sub-picture of that name is shown inside this window.
    bool hasSubPicture(const QString &name) const override;
    /// The names of the sub-pictures shown inside this window.
    QStringList subPictures() const override;
    /// Shows a sub-picture window beside the picture under a close button.
    void embedSubPicture(QWidget *sub);

    EmbeddedSvgViewer *viewer() const { return m_viewer; }
    /// The binding records by element id.
    const QMap<QString, tofObject *> &bindings() const;
    int locationNumber() const { return m_locationNumber; }
    /// The text after "GRAPHMODULE " of the station graph: empty for none.
    QString graphName() const;
    /// The one line shown in place of a picture that did not come or cannot be shown.
    QString note() const;
    /// Whether the prepared picture is shown.
    bool isPictureShown() const { return m_shown; }

public slots:
    void receiveFile(const QString &fileName, const QByteArray &Qb);
    void loadPicture3();
    void closeMe(const QString &name);
    /// Evaluates every record and writes every node, repainting what changed.
    void evaluateObjects();
    /// Writes the record's evaluated values into its node, repainting what changed.
    void evaluateObject(const QString &svgRefId);
    /// The tick: the blink phase turns and every node is written. Pushed changes reach the
    /// records as the store's targets and mark them due; each due record is evaluated here,
    /// once however many changes came since the last tick.
    void blinkObjects() override;
    /// Re-evaluates the records bound to the tag; they show at the next tick.
    void addToUpdateList(const QString &tagName, const QString &tagAct);
    void addToUpdateList(QRectF r);
    void update();
    void nodeClicked(const QString &nodeid);
    void sendSetpoint(const QString &tagRef, const QString &valueToBeParsed,
                      const QString &condition, const QString &ackText, const QString &min,
                      const QString &max) override;
    void askvalSetpoint(const QString &sendTo, const QString &formulaToAppend) override;
    void closeTofWidget(const QString &toClose) override;
    void openTofWidget(const QString &toOpen) override;
    void openSubTofWidget(const QString &toOpen) override;
    void processMenuItem(const QString &action) override;
    void updateProgressBar(const QString &text, int percent);

protected:
    QWidget *pictureWidget() const override;

private:
    bool readLocalFile(const QString &name, QByteArray *bytes) const;
    void registerTags(const QStringList &references);
    void requestFiles(QStringList files);
    void buildStationParts();
    /// Adds the device areas of everything drawn with the fill or stroke.
    void addPropertyArea(const vsvg::QSvgStyleProperty *property, QVector<QRect> *area) const;
    void leaveTabs();
    void showNote(const QString &text);
    void writeRecords();
    /// Evaluates the records marked since the last tick.
    void evaluateChanges();
    /// Writes one record into its node; adds the device areas to repaint and the node, when
    /// its drawn state changed.
    void writeRecord(const QString &id, QVector<QRect> *changed,
                     QVector<EmbeddedSvgViewer::ChangedNode> *nodes);
    struct DrawnState;
    struct WriteTarget;
    void writeRecord(WriteTarget &target, QVector<QRect> *changed,
                     QVector<EmbeddedSvgViewer::ChangedNode> *nodes);
    /// What every tick writes, looked up once for the shown picture and its bindings.
    void buildWriteTargets();
    void forgetWriteTargets();
    /// Whether `node` is the one node holding `property` in its own style set.
    bool usedOnlyBy(const vsvg::QSvgStyleProperty *property, const vsvg::QSvgNode *node) const;
    void runActions(const QStringList &actions, bool direct);
    void releasePictureTags();
    void releaseStatusRecords();

    std::unique_ptr<Ui::SvgWidget> m_ui;
    EmbeddedSvgViewer *m_viewer = nullptr;
    QMultiMap<QString, QString> m_tagElements; ///< tag to the ids of the elements bound to it
    std::unique_ptr<SvgBindings> m_bindings;
    /// The prepared picture: kept here, never in the cache under the received picture's name.
    QByteArray m_prepared;
    bool m_shown = false;
    QTimer *m_arrivalTimer = nullptr;
    bool m_blinkPhase = false;
    QSet<QString> m_changedRecords; ///< ids of records to evaluate at the next tick
    QPointer<SvgWidget> m_hostPicture;
    int m_locationNumber = 0;
    int m_detachMode = 0;
    struct SubPicture
    {
        QPointer<QWidget> window;
        QPointer<QPushButton> closeButton;
        QVBoxLayout *layout = nullptr;
    };
    QMap<QString, SubPicture> m_subPictures;
    bool m_useChartTrends = false;
    /// What each element showed at the last write, to repaint only the changed ones.
    QHash<QString, std::shared_ptr<DrawnState>> m_drawn;
    /// The records with their nodes in the order of their ids, valid while m_writeTargetsBuilt.
    QVector<WriteTarget> m_writeTargets;
    bool m_writeTargetsBuilt = false;
    /// The nodes holding each fill and stroke of the shown picture.
    QHash<const vsvg::QSvgStyleProperty *, QVector<const vsvg::QSvgNode *>> m_propertyUsers;
};

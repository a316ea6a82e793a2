// Copyright (c) Vistrel developers
#pragma once
#include "ui/fieldtable.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <memory>
#include <vector>

class DBMemory;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Trend;
namespace Ui {
class GMTrendSettings;
}

/// The set-up of a station graph: up to eight trends of the station (curves 1 to 8) with colour,
/// range, digital and axis flags, two help lines (curves 9 and 10) at a typed value or that of a
/// meta tag, each with its own range or that of a trend, and the number of days shown. It starts
/// from the station's trend list and the opener's curves, changes nothing outside itself, and
/// hands the opener new curves after Ok. A page the user left as it opened gives back the curve
/// it was given, whole, also when the lists cannot show it.
class GMTrendSettings : public QDialog
{
    Q_OBJECT
public:
    /// The typed fields OK checks, each with its rule: each trend's scale bounds, and each
    /// help line's value and description (a free value) and bounds (a range).
    QVector<fieldtable::Field> typedFields() const;
    /// `store` may be null; `current` is only read.
    GMTrendSettings(const DBMemory *store, int station, const QList<Trend *> &current, int days,
                    QWidget *parent = nullptr);
    ~GMTrendSettings() override;

    int numberOfDays() const;
    /// New curves from the form: trends numbered 1 to 8, help lines 9 and 10.
    std::vector<std::unique_ptr<Trend>> createTrends() const;
    /// Whether the user changed the page of curve `number` (1 to 10) since it opened; the opener
    /// keeps the stored record of a curve whose page was not changed.
    bool isEdited(int number) const;

private slots:
    void okClicked();
    void doChangeTrendColor(QWidget *qw);
    void FV1Clicked(bool b);
    void MT1Clicked(bool b);
    void FV2Clicked(bool b);
    void MT2Clicked(bool b);
    void RangeSelectedH2(bool b);
    void FollowLineSelectedH2(bool b);
    void FollowLineChangedH2(int index);
    void RangeSelectedH1(bool b);
    void FollowLineSelectedH1(bool b);
    void FollowLineChangedH1(int iSel);

private:
    struct TrendPage
    {
        QComboBox *trend;
        QCheckBox *digital;
        QPushButton *color;
        QCheckBox *showYAxis;
        QLineEdit *min;
        QLineEdit *max;
    };
    struct HelpLinePage
    {
        QWidget *tab;
        QRadioButton *freeValue;
        QLineEdit *value;
        QLineEdit *description;
        QRadioButton *metaTag;
        QComboBox *values;
        QPushButton *color;
        QRadioButton *range;
        QLineEdit *min;
        QLineEdit *max;
        QRadioButton *followLine;
        QComboBox *followLines;
    };

    void fillLists(const DBMemory *store, int station);
    void showCurve(const Trend &curve);
    void showHelpLine(HelpLinePage &page, const Trend &curve);
    bool trendMinMaxTexts(int index, QString &min, QString &max) const;
    static void chooseFreeValue(HelpLinePage &page, bool on);
    static void chooseMetaTag(HelpLinePage &page, bool on);
    static void chooseRange(HelpLinePage &page, bool on);
    static void chooseFollowLine(HelpLinePage &page, bool on);
    void followLineChanged(HelpLinePage &page, int index);
    std::unique_ptr<Trend> helpLineCurve(const HelpLinePage &page, int number) const;
    QStringList pageState(int number) const;
    /// Which of the page's fields (by their place in `pageState`) the user changed.
    QList<bool> changedFields(int number) const;
    std::unique_ptr<Trend> loadedCurve(int number) const;
    std::unique_ptr<Trend> changedHelpLine(int number, std::unique_ptr<Trend> line) const;

    /// A curve as the opener gave it, kept for a page the user leaves untouched.
    struct Loaded
    {
        bool fixedValue = false;
        QString record;
        QString description;
    };

    std::unique_ptr<Ui::GMTrendSettings> m_ui;
    QList<TrendPage> m_trends;
    QList<HelpLinePage> m_helpLines;
    int m_station = 0;
    QMap<int, Loaded> m_loaded;
    QList<QStringList> m_shownStates; ///< each page's state as it opened, by curve number - 1
};

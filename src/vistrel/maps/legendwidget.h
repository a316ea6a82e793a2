// Copyright (c) Vistrel developers
#pragma once
#include <QPointer>
#include <QWidget>

#include <memory>

class DBMemory;
class ILegendWidget;
class QVBoxLayout;

/// The legend panel of the map window. It holds the built-in legend until the server keeps a
/// legend picture of the site ("prog\display\pic\legend.png", asked for each time the panel
/// opens); then it shows that picture, and the built-in legend again once the file is gone.
class LegendWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr char legendFile[] = "prog\\display\\pic\\legend.png";

    /// `serverLink` and `dataStore` are not owned and may be null.
    LegendWidget(QWidget *parent, QObject *serverLink, DBMemory *dataStore);
    ~LegendWidget() override;

    /// Registers with the new link (none: unregistered); the map window hands it on at log-on.
    void setServerLink(QObject *serverLink);
    /// Asks for the legend picture (270); nothing without a link or a data store.
    void requestLegend();

    bool isCustomShown() const { return customShown; }
    ILegendWidget *currentLegend() const { return legend.get(); }
    qint16 reference() const { return widgetRef; }

public slots:
    void responseDatabaseFile(qint16 iCompressie, const QString &fileName, const QByteArray &ba);

private:
    bool customShown = false;
    std::unique_ptr<ILegendWidget> legend;
    QWidget *parentWidget = nullptr;
    QVBoxLayout *layout = nullptr;
    QPointer<QObject> serverLink;
    DBMemory *dataStore = nullptr;
    qint16 widgetRef = 0;
};

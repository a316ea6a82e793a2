// Copyright (c) Vistrel developers
#include "demopictures.h"

#include "demosvgpictures.h"
#include "demostationmap.h"
#include "statetables.h"

#include <QColor>
#include <QFile>
#include <QIODevice>

namespace {
using statetables::colourTable;

/// A picture file of the demo, as the server would hold it.
QByteArray pictureFile(const QString &name)
{
    QFile file(QStringLiteral(":/demo/pictures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

DemoPictures::DemoPictures()
{
    Q_INIT_RESOURCE(demoserver);
    // The pump cellar is opened under any station (its name and code come from the station's
    // file), 800 x 500 picture units, with its instruments to the right. The station drawing is
    // named as a metafile: the display asks for it, and reads it, as SVG.
    m_files.insert(QStringLiteral("POMPKELDER.TOF"),
                   pictureFile(QStringLiteral("pompkelder.tof"))
                       + pictureFile(QStringLiteral("instruments.tof")));
    m_files.insert(QStringLiteral("GEMAAL.SVG"), pictureFile(QStringLiteral("gemaal.svg")));
    m_files.insert(
        QStringLiteral("POMP.DVT"),
        colourTable({{-0.5f, 0.5f, qRgb(60, 60, 60), qRgb(170, 175, 180), qRgb(0, 0, 0), false},
                     {0.5f, 1.5f, qRgb(20, 90, 30), qRgb(60, 190, 80), qRgb(0, 0, 0), false}}));
    m_files.insert(
        QStringLiteral("ALARM.DVT"),
        colourTable({{-0.5f, 0.5f, qRgb(60, 60, 60), qRgb(110, 120, 110), qRgb(0, 0, 0), false},
                     {0.5f, 1.5f, qRgb(120, 0, 0), qRgb(230, 30, 30), qRgb(255, 220, 0), true}}));
    m_files.insert(QStringLiteral("POMPSTATUS.DST"),
                   statetables::textTable({{0.f, "Uit"}, {1.f, "In bedrijf"}}));
    m_files.insert(DemoSvgPictures::files()); // the stations' own SVG pictures
    m_files.insert(demostationmap::files());
}

// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

class QImage;

/// The PNG file of an image the demo server draws for its answers (station photos, logos).
QByteArray demoPng(const QImage &image);

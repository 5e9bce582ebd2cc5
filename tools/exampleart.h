#pragma once
// Pictures and a sound drawn for the bundled example cards. Pictures have an
// alpha channel: what is see-through becomes the transparent key colour when
// they are imported.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// A star of `points` points between the radii, turned by angle (radians).
QPainterPath StarPath(QPointF centre, double outer, double inner, double angle, int points);
// A sky for the stage: a vertical gradient with soft clouds.
QImage SkyBackdrop(int width, int height);
// A smiling sun with rays.
QImage SunPicture(int size);
// One frame of a turning, pulsing four-pointed sparkle.
QImage SparkleFrame(int size, int frame, int frames);
// A rounded button with a label.
QImage ButtonPicture(int width, int height, const QString &label, QRgb top, QRgb bottom);
// A small paper plane.
QImage PlanePicture(int width, int height);
// A bell-like two-note chime: 16-bit mono PCM WAV at 11025 Hz.
QByteArray ChimeWav();

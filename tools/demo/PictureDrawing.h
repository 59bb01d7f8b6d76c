// Drawings of the demo pictures: colourful gradients and shapes, different for
// every number and seed, with the number in large segment digits so that the
// order of downloaded files can be checked by eye. No text rendering is used,
// so no fonts and no window system are needed.
#pragma once

#include <QImage>

QImage DrawDemoPicture(int number, quint32 seed, int side);
QImage DrawDemoCover(quint32 seed, int side);

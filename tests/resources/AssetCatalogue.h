// The resource paths the client relies on, written out independently of the
// build's file list so that a file dropped from either side is noticed.
#pragma once

#include <QStringList>

namespace AssetCatalogue {

QStringList cardFaces();     // the 32 faces, suit x rank
QString cardBack();
QStringList avatars();       // avataaars1.svg ... avataaars30.svg
QStringList icons();
QStringList animations();    // the emoji reactions in id order, then the effects
QStringList pictures();
QString font();
QStringList sounds();
QString credits();

// Every path above, each starting with ":/resources/".
QStringList all();

}

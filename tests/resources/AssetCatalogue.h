// The resource paths the client relies on, by family, read from the build's
// one list of assets (resources/CMakeLists.txt).
#pragma once

#include <QStringList>

namespace AssetCatalogue {

QStringList cardFaces();     // the faces, suit x rank
QString cardBack();
QStringList avatars();       // avataaars1.svg ... in number order
QStringList icons();
QStringList animations();    // the emoji reactions in id order, then the rocket
QString saucer();            // the flying saucer, drawn at the size it is shown
QStringList pictures();
QString font();
QStringList sounds();
QString credits();

// Every path above, each starting with ":/resources/", in the build's order.
QStringList all();

// Every file of the assets folder in the source tree, relative to it, apart
// from the build's own file.
QStringList filesInSourceFolder();

}

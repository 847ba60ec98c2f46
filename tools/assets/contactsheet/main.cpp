// Renders ContactSheet.qml in a window, waits for the pictures to settle and
// saves the window's pixels. Usage: asset_contact_sheet OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    QQuickView view;
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl(QStringLiteral("qrc:/ContactSheet/ContactSheet.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.show();

    // Resource pictures load synchronously; the delay lets the scene render.
    QTimer::singleShot(1500, &app, [&] {
        const QImage sheet = view.grabWindow();
        const bool saved = sheet.save(output);
        std::printf("%s %dx%d\n", saved ? "wrote" : "could not write", sheet.width(),
                    sheet.height());
        app.exit(saved ? 0 : 1);
    });
    return app.exec();
}

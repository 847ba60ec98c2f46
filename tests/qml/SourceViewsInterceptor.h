#pragma once
// With ANIMATION_QML_DIR naming a folder that holds the views' sources side
// by side (and their qmldir), the views are read from there instead of from
// the compiled resources: QML can then be changed and tested again without
// a rebuild.
#include <QQmlAbstractUrlInterceptor>
#include <QString>
#include <QUrl>

class SourceViewsInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    explicit SourceViewsInterceptor(QString dir) : dir_(std::move(dir)) {}

    QUrl intercept(const QUrl &url, DataType) override
    {
        static const QString prefix = QStringLiteral("qrc:/qml/");
        const QString text = url.toString();
        if (!text.startsWith(prefix))
            return url;
        return QUrl::fromLocalFile(dir_ + QLatin1Char('/') + text.mid(prefix.size()));
    }

private:
    QString dir_;
};

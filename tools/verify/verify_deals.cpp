// coinche-verify-deals FILE: checks every deal of a saved game record
// (docs/verifiable-deals.md) or of a kept game exported from its review
// (docs/game-reviews.md). Exit 0 when all fit, 1 on a mismatch (the first
// one is named), 2 when the record cannot be read.
#include "DealRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage : coinche-verify-deals FICHIER\n";
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Impossible d'ouvrir " << args.at(1) << "\n";
        return 2;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        err << "Enregistrement illisible : JSON invalide.\n";
        return 2;
    }
    const dealrecord::Verdict verdict = dealrecord::verify(document.object());
    (verdict.outcome == dealrecord::Verdict::Verified ? out : err) << verdict.text << "\n";
    switch (verdict.outcome) {
    case dealrecord::Verdict::Verified: return 0;
    case dealrecord::Verdict::Mismatch: return 1;
    case dealrecord::Verdict::Unreadable: break;
    }
    return 2;
}

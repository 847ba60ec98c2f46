// The rules of both modes as the server applies them, block by block:
// "h" section heading, "s" sub-heading, "p" paragraph, "li" list line,
// "imp" a paragraph in gold.
import QtQuick

QtObject {
    readonly property var coinche: [
        { k: "h", t: qsTr("BUT DU JEU") },
        { k: "p", t: qsTr("La Coinche se joue à quatre joueurs, en deux équipes de deux : les partenaires sont assis face à face. Le but est de réaliser le contrat annoncé pendant les enchères.") },

        { k: "h", t: qsTr("LES CARTES ET LEUR VALEUR") },
        { k: "p", t: qsTr("On joue avec 32 cartes (du 7 à l'As) réparties en quatre couleurs : cœur, carreau, trèfle et pique.") },
        { k: "s", t: qsTr("Valeur des cartes à l'atout :") },
        { k: "li", t: qsTr("• Valet : 20 points\n• 9 : 14 points\n• As : 11 points\n• 10 : 10 points\n• Roi : 4 points\n• Dame : 3 points\n• 8 et 7 : 0 point") },
        { k: "s", t: qsTr("Valeur des cartes hors atout :") },
        { k: "li", t: qsTr("• As : 11 points\n• 10 : 10 points\n• Roi : 4 points\n• Dame : 3 points\n• Valet : 2 points\n• 9, 8 et 7 : 0 point") },

        { k: "h", t: qsTr("LES ENCHÈRES") },
        { k: "p", t: qsTr("Chacun à son tour, les joueurs annoncent un contrat et une couleur d'atout, ou passent. Chaque annonce doit être plus forte que la précédente. Les enchères s'arrêtent quand les trois autres joueurs ont passé après une annonce ; si les quatre joueurs passent d'entrée, les cartes sont redistribuées.") },
        { k: "p", t: qsTr("Les contrats vont de 80 à 160 points par paliers de 10.") },
        { k: "s", t: qsTr("Annonces spéciales :") },
        { k: "li", t: qsTr("• Coinche : un adversaire double le contrat annoncé, qu'il pense irréalisable\n• Surcoinche : l'équipe coinchée redouble, sûre de son contrat\n• Capot : l'équipe s'engage à remporter tous les plis (250 points)\n• Générale : le preneur s'engage à remporter seul tous les plis (500 points)\n• Tout Atout : toutes les couleurs sont atout ; ordre et valeur dans chaque couleur : Valet (14), 9 (9), As (6), 10 (4), Roi (3), Dame (2), 8 (0), 7 (0)\n• Sans Atout : aucune couleur n'est atout ; ordre et valeur dans chaque couleur : As (19), 10 (10), Roi (4), Dame (3), Valet (2), 9 (0), 8 (0), 7 (0)") },

        { k: "h", t: qsTr("DÉROULEMENT D'UN PLI") },
        { k: "p", t: qsTr("Le joueur à la gauche du Dealer débute la partie.") },
        { k: "s", t: qsTr("Règles obligatoires :") },
        { k: "li", t: qsTr("• Il faut fournir la couleur demandée\n• Si l'on n'a pas la couleur demandée et que son partenaire est maître du pli, on peut se défausser librement\n• Sinon, il faut couper avec un atout si l'on en a, et monter sur un atout déjà joué si l'on peut\n• Si l'on n'a ni la couleur ni d'atout, on se défausse de la carte de son choix\n• La carte la plus forte remporte le pli\n• Le joueur qui remporte le pli commence le suivant") },

        { k: "h", t: qsTr("BELOTE ET REBELOTE") },
        { k: "p", t: qsTr("Le joueur qui possède le Roi et la Dame d'atout annonce « Belote » en jouant la première de ces cartes, puis « Rebelote » en jouant la seconde. Son équipe gagne 20 points de bonus.") },
        { k: "imp", t: qsTr("Important : pour l'équipe qui a pris, ces 20 points comptent pour réaliser le contrat. Avec un contrat de 100 et la belote, 80 points suffisent.") },
        { k: "p", t: qsTr("Il n'y a pas de belote en Tout Atout ni en Sans Atout.") },

        { k: "h", t: qsTr("COMPTAGE DES POINTS") },
        { k: "p", t: qsTr("Une manche vaut 162 points : 152 points de cartes + 10 points pour le dernier pli (« dix de der »). L'équipe qui remporte tous les plis compte 250 points au lieu de 162.") },
        { k: "s", t: qsTr("Si le contrat est réussi :") },
        { k: "li", t: qsTr("• L'équipe qui a pris marque le contrat + les points réalisés + 20 points de belote éventuels\n• L'équipe adverse marque les points qu'elle a réalisés (+ sa belote éventuelle)") },
        { k: "imp", t: qsTr("Important : l'équipe qui a pris doit marquer strictement plus de points que la défense, belote comprise. Exemples : contrat 80, score 81-81 → chute ; contrat 90 avec la belote : 72 points de pli + 20 = 92 > 90 → contrat réussi.") },
        { k: "s", t: qsTr("Si le contrat échoue :") },
        { k: "li", t: qsTr("• L'équipe qui a pris ne marque que son éventuelle belote\n• La défense marque 162 + le contrat (+ sa belote éventuelle)") },
        { k: "s", t: qsTr("En cas de coinche/surcoinche :") },
        { k: "li", t: qsTr("• Les points du contrat sont multipliés par 2 (coinche) ou par 4 (surcoinche)") },

        { k: "h", t: qsTr("COINCHE À LA VOLÉE") },
        { k: "p", t: qsTr("Dans cette version de la Coinche, la coinche à la volée est autorisée :") },
        { k: "li", t: qsTr("• N'importe quel joueur de l'équipe adverse peut coincher immédiatement après l'annonce d'un contrat\n• Il n'est pas nécessaire d'attendre son tour pour coincher\n• Après chaque annonce adverse, le bouton « Coinche » reste proposé quelques secondes à chaque défenseur\n• Une fois qu'un joueur a coinché, seule l'équipe attaquante peut surcoincher") },
        { k: "p", t: qsTr("Cette règle ajoute du dynamisme aux enchères et permet de réagir rapidement à une annonce jugée trop ambitieuse !") },

        { k: "h", t: qsTr("FIN DE PARTIE") },
        { k: "p", t: qsTr("La partie se termine lorsqu'une équipe atteint 1000 points ou plus.") },
        { k: "p", t: qsTr("L'équipe qui a le plus de points l'emporte.") },

        { k: "h", t: qsTr("DÉCONNEXION ET RECONNEXION") },
        { k: "s", t: qsTr("En cas de déconnexion involontaire :") },
        { k: "li", t: qsTr("• Un bot prend temporairement votre place\n• En vous reconnectant, vous rejoignez automatiquement la partie, avec vos cartes et votre place\n• Si vous ne revenez pas avant la fin, la partie compte comme une défaite dans vos statistiques (sauf en entraînement), quel que soit le résultat de votre équipe") },
        { k: "s", t: qsTr("En cas d'abandon volontaire (bouton Quitter) :") },
        { k: "li", t: qsTr("• Votre départ est définitif : un bot joue le reste de la partie\n• La défaite est comptée immédiatement (sauf en entraînement)\n• Vous ne pouvez pas rejoindre cette partie") },
        { k: "s", t: qsTr("Impact sur les statistiques :") },
        { k: "li", t: qsTr("• Une victoire ne compte que si vous êtes présent à la fin de la partie\n• Une défaite par abandon compte immédiatement\n• Une déconnexion sans retour compte comme une défaite, même si l'équipe du bot gagne (sauf en entraînement)") }
    ]

    readonly property var belote: [
        { k: "h", t: qsTr("BUT DU JEU") },
        { k: "p", t: qsTr("La Belote se joue à quatre joueurs, en deux équipes de deux. L'équipe qui prend doit réaliser plus de 81 des 162 points de la manche.") },

        { k: "h", t: qsTr("LES CARTES ET LEUR VALEUR") },
        { k: "p", t: qsTr("Comme à la Coinche : 32 cartes (du 7 à l'As) en quatre couleurs.") },
        { k: "s", t: qsTr("Valeur des cartes à l'atout :") },
        { k: "li", t: qsTr("• Valet : 20 points\n• 9 : 14 points\n• As : 11 points\n• 10 : 10 points\n• Roi : 4 points\n• Dame : 3 points\n• 8 et 7 : 0 point") },
        { k: "s", t: qsTr("Valeur des cartes hors atout :") },
        { k: "li", t: qsTr("• As : 11 points\n• 10 : 10 points\n• Roi : 4 points\n• Dame : 3 points\n• Valet : 2 points\n• 9, 8 et 7 : 0 point") },

        { k: "h", t: qsTr("DISTRIBUTION DES CARTES") },
        { k: "li", t: qsTr("• Chaque joueur reçoit 5 cartes\n• Une carte est retournée face visible au centre : elle propose la couleur d'atout\n• Les 11 cartes restantes attendent la deuxième distribution") },

        { k: "h", t: qsTr("LES ENCHÈRES") },
        { k: "s", t: qsTr("Tour 1 — La carte retournée :") },
        { k: "li", t: qsTr("• Chacun à son tour, les joueurs prennent la couleur de la carte retournée (« Prendre ») ou passent\n• Le preneur reçoit la carte retournée\n• Puis le preneur reçoit 2 cartes de plus et les autres joueurs 3 chacun : tout le monde a 8 cartes") },
        { k: "s", t: qsTr("Tour 2 — Si tout le monde a passé :") },
        { k: "li", t: qsTr("• Chacun à son tour peut choisir une autre couleur d'atout (pas celle de la carte retournée) ou passer\n• Si tout le monde passe encore, les cartes sont redistribuées et le donneur change") },

        { k: "h", t: qsTr("DÉROULEMENT D'UN PLI") },
        { k: "p", t: qsTr("Comme à la Coinche : le joueur à la gauche du Dealer commence.") },
        { k: "li", t: qsTr("• Il faut fournir la couleur demandée\n• Si l'on n'a pas la couleur demandée et que son partenaire est maître du pli, on peut se défausser librement\n• Sinon, il faut couper avec un atout si l'on en a, et monter sur un atout déjà joué si l'on peut\n• Si l'on n'a ni la couleur ni d'atout, on se défausse de la carte de son choix\n• La carte la plus forte remporte le pli\n• Le joueur qui remporte le pli commence le suivant") },

        { k: "h", t: qsTr("COMPTAGE DES POINTS") },
        { k: "p", t: qsTr("Une manche vaut 162 points : 152 points de cartes + 10 points pour le dernier pli (« dix de der »).") },
        { k: "s", t: qsTr("Si le contrat est réussi (preneur > 81 points) :") },
        { k: "li", t: qsTr("• Chaque équipe marque les points qu'elle a réalisés (+ 20 avec la belote)") },
        { k: "s", t: qsTr("Si le contrat échoue (preneur ≤ 81 points) :") },
        { k: "li", t: qsTr("• L'équipe qui a pris ne marque rien (sauf sa belote)\n• La défense marque 162 points (+ 20 avec la belote)") },

        { k: "h", t: qsTr("CAPOT") },
        { k: "p", t: qsTr("L'équipe qui remporte tous les plis marque 250 points (+ 20 avec la belote) ; l'équipe adverse ne marque rien (sauf sa belote).") },

        { k: "h", t: qsTr("BELOTE ET REBELOTE") },
        { k: "p", t: qsTr("Le Roi et la Dame d'atout, annoncés « Belote » puis « Rebelote », rapportent 20 points de bonus à l'équipe qui les détient, quoi qu'il arrive (même si le contrat échoue).") },
        { k: "imp", t: qsTr("Attention : dès qu'une Belote ou Rebelote est annoncée (par n'importe quelle équipe), l'objectif du contrat passe de 82 à 92 points.") },

        { k: "h", t: qsTr("FIN DE PARTIE") },
        { k: "p", t: qsTr("La partie se termine lorsqu'une équipe atteint 500 points ou plus.") }
    ]
}

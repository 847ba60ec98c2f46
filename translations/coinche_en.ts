<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AchievementToast</name>
    <message>
        <source>Bannière débloquée !</source>
        <translation>Banner unlocked!</translation>
    </message>
</context>
<context>
    <name>AnnoncesPanel</name>
    <message>
        <source>80</source>
        <translation>80</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>110</source>
        <translation>110</translation>
    </message>
    <message>
        <source>120</source>
        <translation>120</translation>
    </message>
    <message>
        <source>130</source>
        <translation>130</translation>
    </message>
    <message>
        <source>140</source>
        <translation>140</translation>
    </message>
    <message>
        <source>150</source>
        <translation>150</translation>
    </message>
    <message>
        <source>160</source>
        <translation>160</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>Capot</translation>
    </message>
    <message>
        <source>Générale</source>
        <translation>Générale</translation>
    </message>
    <message>
        <source>Phase d&apos;annonces</source>
        <translation>Bidding</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>Pass</translation>
    </message>
</context>
<context>
    <name>AvatarChoiceButton</name>
    <message>
        <source>Choisir un avatar</source>
        <translation>Choose an avatar</translation>
    </message>
</context>
<context>
    <name>AvatarSelector</name>
    <message>
        <source>Choisir une bannière</source>
        <translation>Choose a banner</translation>
    </message>
    <message>
        <source>Aucune bannière</source>
        <translation>No banner</translation>
    </message>
    <message>
        <source>Bannières</source>
        <translation>Banners</translation>
    </message>
</context>
<context>
    <name>BannerAchievementView</name>
    <message>
        <source>SUCCÈS</source>
        <translation>ACHIEVEMENTS</translation>
    </message>
</context>
<context>
    <name>BannerCatalogue</name>
    <message>
        <source>Victoires Coinche</source>
        <translation>Coinche wins</translation>
    </message>
    <message>
        <source>Vainqueur</source>
        <translation>Winner</translation>
    </message>
    <message>
        <source>Capot annoncé</source>
        <translation>Capot bid</translation>
    </message>
    <message>
        <source>Capoteur</source>
        <translation>Capot maker</translation>
    </message>
    <message>
        <source>Coinche réussie</source>
        <translation>Successful coinche</translation>
    </message>
    <message>
        <source>Coincheur</source>
        <translation>Coincher</translation>
    </message>
    <message>
        <source>Annonce coinchée gagnée</source>
        <translation>Coinched bid won</translation>
    </message>
    <message>
        <source>Défense</source>
        <translation>Defence</translation>
    </message>
    <message>
        <source>Surcoinche réussie</source>
        <translation>Successful surcoinche</translation>
    </message>
    <message>
        <source>Confiant</source>
        <translation>Confident</translation>
    </message>
    <message>
        <source>Victoires Belote</source>
        <translation>Belote wins</translation>
    </message>
    <message>
        <source>Beloteur</source>
        <translation>Belote player</translation>
    </message>
</context>
<context>
    <name>BeloteAnnoncesPanel</name>
    <message>
        <source>A vous d&apos;annoncez !</source>
        <translation>Your turn to bid!</translation>
    </message>
    <message>
        <source> annonce </source>
        <translation> bids </translation>
    </message>
    <message>
        <source>Prendre</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>Pass</translation>
    </message>
</context>
<context>
    <name>BidPlate</name>
    <message>
        <source>Coinche</source>
        <translation>Coinche</translation>
    </message>
    <message>
        <source>Géné.</source>
        <translation>Géné.</translation>
    </message>
    <message>
        <source>Passe</source>
        <translation>Pass</translation>
    </message>
</context>
<context>
    <name>BiddingIndicator</name>
    <message>
        <source> annonce </source>
        <translation> bids </translation>
    </message>
</context>
<context>
    <name>BotLevelChooser</name>
    <message>
        <source>Bots de l&apos;entraînement :</source>
        <translation>Training bots:</translation>
    </message>
    <message>
        <source>Débutant</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Confirmé</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
</context>
<context>
    <name>BotReplacementPopup</name>
    <message>
        <source>Un bot a pris le relais car vous semblez inactif.</source>
        <translation>A bot took over because you seem to be away.</translation>
    </message>
    <message>
        <source>BOT ACTIVÉ</source>
        <translation>BOT ON</translation>
    </message>
    <message>
        <source>OK - Reprendre le contrôle</source>
        <translation>OK - Take back control</translation>
    </message>
</context>
<context>
    <name>ChangePasswordScreen</name>
    <message>
        <source>Veuillez remplir tous les champs</source>
        <translation>Please fill in every field</translation>
    </message>
    <message>
        <source>Les mots de passe ne correspondent pas</source>
        <translation>The passwords do not match</translation>
    </message>
    <message>
        <source>Le mot de passe doit contenir au moins 8 caractères</source>
        <translation>The password must be at least 8 characters long</translation>
    </message>
    <message>
        <source>Changer le mot de passe</source>
        <translation>Change the password</translation>
    </message>
    <message>
        <source>Vous vous êtes connecté avec un mot de passe temporaire.</source>
        <translation>You signed in with a temporary password.</translation>
    </message>
    <message>
        <source>Veuillez choisir un nouveau mot de passe permanent.</source>
        <translation>Please choose a new permanent password.</translation>
    </message>
    <message>
        <source>Nouveau mot de passe</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Confirmer le mot de passe</source>
        <translation>Confirm the password</translation>
    </message>
</context>
<context>
    <name>CoincheButton</name>
    <message>
        <source>COINCHE !</source>
        <translation>COINCHE!</translation>
    </message>
</context>
<context>
    <name>CoincheView</name>
    <message>
        <source>FIN DE LA PARTIE</source>
        <translation>END OF THE GAME</translation>
    </message>
    <message>
        <source>NOUVELLE MANCHE</source>
        <translation>NEW ROUND</translation>
    </message>
</context>
<context>
    <name>ConnectionStatus</name>
    <message>
        <source>Reconnexion au serveur...</source>
        <translation>Reconnecting to the server...</translation>
    </message>
</context>
<context>
    <name>Contact</name>
    <message>
        <source>CONTACT</source>
        <translation>CONTACT</translation>
    </message>
    <message>
        <source>Vous avez une suggestion, un bug à signaler ou une autre remarque ? N&apos;hésitez pas à remplir ce formulaire ou bien envoyez directement un email à </source>
        <translation>A suggestion, a bug to report or another remark? Fill in this form, or send an e-mail straight to </translation>
    </message>
    <message>
        <source>Sujet</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Ex: Suggestion, Bug, Question...</source>
        <translation>E.g. Suggestion, Bug, Question...</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ecrivez votre message ici...</source>
        <translation>Write your message here...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Envoi en cours...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Message trop long (%1 caractères au plus)</source>
        <translation>Message too long (%1 characters at most)</translation>
    </message>
    <message>
        <source>Connexion au serveur requise pour envoyer un message</source>
        <translation>Sending a message needs a connection to the server</translation>
    </message>
    <message>
        <source>Message envoyé !</source>
        <translation>Message sent!</translation>
    </message>
    <message>
        <source>Merci pour votre message ! Vos remarques seront pris en compte au plus vite !</source>
        <translation>Thank you for your message! Your remarks will be looked at as soon as possible!</translation>
    </message>
    <message>
        <source>Erreur d&apos;envoi</source>
        <translation>Sending failed</translation>
    </message>
    <message>
        <source>Vous pouvez aussi écrire directement à : </source>
        <translation>You can also write straight to: </translation>
    </message>
</context>
<context>
    <name>ContactAnswerPopup</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CreditsPopup</name>
    <message>
        <source>Crédits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>Licence : </source>
        <translation>Licence: </translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DeleteAccountPopup</name>
    <message>
        <source>Supprimer le compte ?</source>
        <translation>Delete the account?</translation>
    </message>
    <message>
        <source>Cette action est irréversible. Toutes vos données seront supprimées :</source>
        <translation>This cannot be undone. All your data will be deleted:</translation>
    </message>
    <message>
        <source>• Toutes vos statistiques de jeu
• Votre adresse email
• Votre mot de passe</source>
        <translation>• All your game statistics
• Your e-mail address
• Your password</translation>
    </message>
    <message>
        <source>Annuler </source>
        <translation>Cancel </translation>
    </message>
    <message>
        <source>Supprimer </source>
        <translation>Delete </translation>
    </message>
</context>
<context>
    <name>EditableSetting</name>
    <message>
        <source>Modifier</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>EmailCodeOverlay</name>
    <message>
        <source>Vérification de
votre email</source>
        <translation>Checking
your e-mail</translation>
    </message>
    <message>
        <source>Si l&apos;adresse indiquée est valide et disponible, vous recevrez un code de vérification à entrer ici.</source>
        <translation>If the address is valid and free, you will receive a verification code to enter here.</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Renvoyer le code (%1s)</source>
        <translation>Send the code again (%1s)</translation>
    </message>
    <message>
        <source>Renvoyer le code</source>
        <translation>Send the code again</translation>
    </message>
    <message>
        <source>Modifier l&apos;email</source>
        <translation>Change the e-mail</translation>
    </message>
</context>
<context>
    <name>ExitGamePopup</name>
    <message>
        <source>Quitter la partie</source>
        <translation>Leave the game</translation>
    </message>
    <message>
        <source>Êtes-vous sûr de vouloir quitter ?</source>
        <translation>Are you sure you want to leave?</translation>
    </message>
    <message>
        <source>Cela comptera comme une défaite.</source>
        <translation>It will count as a defeat.</translation>
    </message>
    <message>
        <source>Non, continuer</source>
        <translation>No, keep playing</translation>
    </message>
    <message>
        <source>Oui, quitter</source>
        <translation>Yes, leave</translation>
    </message>
</context>
<context>
    <name>ExplosionAnimation</name>
    <message>
        <source>EXPLOSION !</source>
        <translation>EXPLOSION!</translation>
    </message>
</context>
<context>
    <name>ForgotPasswordScreen</name>
    <message>
        <source>Veuillez entrer votre adresse email</source>
        <translation>Please enter your e-mail address</translation>
    </message>
    <message>
        <source>Votre demande a bien été prise en compte. Si cette adresse email correspond à un compte, vous recevrez un email permettant de créer un nouveau mot de passe.</source>
        <translation>Your request has been received. If this e-mail address belongs to an account, you will receive an e-mail to create a new password.</translation>
    </message>
    <message>
        <source>Mot de passe oublié</source>
        <translation>Forgotten password</translation>
    </message>
    <message>
        <source>Adresse email</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Envoyer un nouveau mot de passe</source>
        <translation>Send a new password</translation>
    </message>
    <message>
        <source>nom@exemple.fr</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Connexion au serveur perdue. Veuillez réessayer.</source>
        <translation>Connection to the server lost. Please try again.</translation>
    </message>
</context>
<context>
    <name>FriendRequestToast</name>
    <message>
        <source>%1 vous demande en ami</source>
        <translation>%1 wants to be your friend</translation>
    </message>
</context>
<context>
    <name>FriendRow</name>
    <message>
        <source>En ligne</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Offline</translation>
    </message>
</context>
<context>
    <name>FriendsView</name>
    <message>
        <source>AMIS</source>
        <translation>FRIENDS</translation>
    </message>
    <message>
        <source>DEMANDES EN ATTENTE</source>
        <translation>PENDING REQUESTS</translation>
    </message>
    <message>
        <source>MES AMIS</source>
        <translation>MY FRIENDS</translation>
    </message>
    <message>
        <source>Aucun ami pour le moment</source>
        <translation>No friends yet</translation>
    </message>
</context>
<context>
    <name>GameHistoryRow</name>
    <message>
        <source>Belote</source>
        <translation>Belote</translation>
    </message>
    <message>
        <source>Coinche</source>
        <translation>Coinche</translation>
    </message>
    <message>
        <source>analysée</source>
        <translation>analysed</translation>
    </message>
    <message>
        <source>Avec %1 contre %2</source>
        <translation>With %1 against %2</translation>
    </message>
    <message>
        <source>Victoire</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Défaite</source>
        <translation>Lost</translation>
    </message>
</context>
<context>
    <name>GameHistoryView</name>
    <message>
        <source>MES PARTIES</source>
        <translation>MY GAMES</translation>
    </message>
    <message>
        <source>Chargement…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Aucune partie gardée pour l&apos;instant. Vos parties terminées s&apos;afficheront ici.</source>
        <translation>No game kept yet. Your finished games will show here.</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Open a file</translation>
    </message>
</context>
<context>
    <name>GameLoadingScreen</name>
    <message>
        <source>Joueurs trouvés !</source>
        <translation>Players found!</translation>
    </message>
    <message>
        <source>Lancement de la partie...</source>
        <translation>Starting the game...</translation>
    </message>
</context>
<context>
    <name>GameOverPopup</name>
    <message>
        <source>VICTOIRE !</source>
        <translation>VICTORY!</translation>
    </message>
    <message>
        <source>DÉFAITE</source>
        <translation>DEFEAT</translation>
    </message>
    <message>
        <source>VOTRE ÉQUIPE A GAGNÉ !</source>
        <translation>YOUR TEAM WON!</translation>
    </message>
    <message>
        <source>VOTRE ÉQUIPE A PERDU</source>
        <translation>YOUR TEAM LOST</translation>
    </message>
    <message>
        <source>SCORES FINAUX</source>
        <translation>FINAL SCORES</translation>
    </message>
    <message>
        <source> RETOUR AU MENU </source>
        <translation> BACK TO THE MENU </translation>
    </message>
    <message>
        <source> REVOIR LA PARTIE </source>
        <translation> REVIEW THE GAME </translation>
    </message>
</context>
<context>
    <name>GameReviewView</name>
    <message>
        <source>Chargement de la partie…</source>
        <translation>Loading the game…</translation>
    </message>
    <message>
        <source>Partie exportée.</source>
        <translation>Game exported.</translation>
    </message>
    <message>
        <source>Manche %1 · pli %2/8</source>
        <translation>Round %1 · trick %2/8</translation>
    </message>
    <message>
        <source>REVUE DE LA PARTIE</source>
        <translation>GAME REVIEW</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Open a file</translation>
    </message>
    <message>
        <source>⇞ Manche</source>
        <translation>⇞ Round</translation>
    </message>
    <message>
        <source>carte %1/%2</source>
        <translation>card %1/%2</translation>
    </message>
    <message>
        <source>Manche ⇟</source>
        <translation>Round ⇟</translation>
    </message>
</context>
<context>
    <name>GuestScreen</name>
    <message>
        <source>Jouer en tant</source>
        <translation>Play as</translation>
    </message>
    <message>
        <source>qu&apos;invité</source>
        <translation>a guest</translation>
    </message>
    <message>
        <source>Choisissez un pseudonyme</source>
        <translation>Choose a nickname</translation>
    </message>
    <message>
        <source>   Invité123</source>
        <translation>   Guest123</translation>
    </message>
    <message>
        <source>En tant qu&apos;invité, votre progression ne sera pas sauvegardée</source>
        <translation>As a guest, your progress will not be saved</translation>
    </message>
    <message>
        <source>En jouant, vous acceptez notre</source>
        <translation>By playing, you accept our</translation>
    </message>
    <message>
        <source>Politique de confidentialité</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>InviteFriendsOverlay</name>
    <message>
        <source>Inviter des amis</source>
        <translation>Invite friends</translation>
    </message>
    <message>
        <source>/3 sélectionnés</source>
        <translation>/3 selected</translation>
    </message>
    <message>
        <source>Aucun ami en ligne</source>
        <translation>No friend online</translation>
    </message>
    <message>
        <source>Inviter</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>Annuler </source>
        <translation>Cancel </translation>
    </message>
</context>
<context>
    <name>JoinLobbyPopup</name>
    <message>
        <source>Rejoindre un lobby</source>
        <translation>Join a lobby</translation>
    </message>
    <message>
        <source>Entrez le code du lobby:</source>
        <translation>Enter the lobby code:</translation>
    </message>
    <message>
        <source>Le code doit contenir 4 caractères</source>
        <translation>The code must be 4 characters long</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LanguageSetting</name>
    <message>
        <source>Langue :</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>Nom du joueur</source>
        <translation>Player name</translation>
    </message>
    <message>
        <source>Email pour connexion automatique</source>
        <translation>E-mail for automatic sign-in</translation>
    </message>
    <message>
        <source>Mot de passe pour connexion automatique</source>
        <translation>Password for automatic sign-in</translation>
    </message>
    <message>
        <source>Avatar pour connexion automatique</source>
        <translation>Avatar for automatic sign-in</translation>
    </message>
    <message>
        <source>Désactiver l&apos;auto-login avec les credentials stockés</source>
        <translation>Do not sign in automatically with the stored credentials</translation>
    </message>
</context>
<context>
    <name>LinkLostNotice</name>
    <message>
        <source>Connexion au serveur perdue, reconnexion en cours...</source>
        <translation>Connection to the server lost, reconnecting...</translation>
    </message>
</context>
<context>
    <name>LobbyErrorPopup</name>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK </source>
        <translation>OK </translation>
    </message>
</context>
<context>
    <name>LobbyInviteToast</name>
    <message>
        <source>%1 vous invite à rejoindre sa partie privée</source>
        <translation>%1 invites you to their private game</translation>
    </message>
</context>
<context>
    <name>LobbyPlayerRow</name>
    <message>
        <source>Équipe 2</source>
        <translation>Team 2</translation>
    </message>
    <message>
        <source>Équipe 1</source>
        <translation>Team 1</translation>
    </message>
    <message>
        <source>Prêt ✓</source>
        <translation>Ready ✓</translation>
    </message>
    <message>
        <source>En attente...</source>
        <translation>Waiting...</translation>
    </message>
</context>
<context>
    <name>LobbyRoomView</name>
    <message>
        <source>Invitez des amis et/ou partagez le code du lobby</source>
        <translation>Invite friends and/or share the lobby code</translation>
    </message>
    <message>
        <source>Code du lobby</source>
        <translation>Lobby code</translation>
    </message>
    <message>
        <source>Vous êtes l&apos;hôte</source>
        <translation>You are the host</translation>
    </message>
    <message>
        <source>Partagez ce code !</source>
        <translation>Share this code!</translation>
    </message>
    <message>
        <source>Belote</source>
        <translation>Belote</translation>
    </message>
    <message>
        <source>Coinche</source>
        <translation>Coinche</translation>
    </message>
    <message>
        <source>Joueurs (</source>
        <translation>Players (</translation>
    </message>
    <message>
        <source>✓  Lobby complet ! Tous prêts ?</source>
        <translation>✓  Lobby full! Everybody ready?</translation>
    </message>
    <message>
        <source>ℹ️  A 2 joueurs, vous serez partenaires contre d&apos;autres joueurs</source>
        <translation>ℹ️  With 2 players, you will be partners against other players</translation>
    </message>
    <message>
        <source>⚠️  Il faut 2 ou 4 joueurs pour lancer une partie</source>
        <translation>⚠️  A game needs 2 or 4 players</translation>
    </message>
    <message>
        <source>Annuler </source>
        <translation>Cancel </translation>
    </message>
    <message>
        <source>Prêt  </source>
        <translation>Ready  </translation>
    </message>
    <message>
        <source>JOUER </source>
        <translation>PLAY </translation>
    </message>
    <message>
        <source>Quitter  </source>
        <translation>Leave  </translation>
    </message>
    <message>
        <source>Vous devez avoir un compte pour inviter des amis</source>
        <translation>You need an account to invite friends</translation>
    </message>
</context>
<context>
    <name>LoginView</name>
    <message>
        <source>Connexion au serveur perdue. Veuillez réessayer.</source>
        <translation>Connection to the server lost. Please try again.</translation>
    </message>
</context>
<context>
    <name>MainMenuScreen</name>
    <message>
        <source>Coinche</source>
        <translation>Coinche</translation>
    </message>
    <message>
        <source>Belote</source>
        <translation>Belote</translation>
    </message>
    <message>
        <source>Bienvenue !</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>Jouer en ligne</source>
        <translation>Play online</translation>
    </message>
    <message>
        <source> Partie privée </source>
        <translation> Private game </translation>
    </message>
    <message>
        <source> Entraînement </source>
        <translation> Training </translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Déconnecté</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Vous devez avoir un compte pour voir vos amis</source>
        <translation>You need an account to see your friends</translation>
    </message>
    <message>
        <source>Vous devez avoir un compte pour voir vos statistiques</source>
        <translation>You need an account to see your statistics</translation>
    </message>
    <message>
        <source>Recherche interrompue, veuillez réessayer.</source>
        <translation>Search interrupted, please try again.</translation>
    </message>
</context>
<context>
    <name>MatchMakingView</name>
    <message>
        <source>Joueurs manquants remplacés par des bots: </source>
        <translation>Missing players replaced by bots: </translation>
    </message>
    <message>
        <source> seconde</source>
        <translation> second</translation>
    </message>
    <message>
        <source>Recherche de joueurs...</source>
        <translation>Looking for players...</translation>
    </message>
    <message>
        <source> / 4 joueurs</source>
        <translation> / 4 players</translation>
    </message>
    <message>
        <source>Annuler </source>
        <translation>Cancel </translation>
    </message>
</context>
<context>
    <name>ModeSwitch</name>
    <message>
        <source>Coinche</source>
        <translation>Coinche</translation>
    </message>
    <message>
        <source>Belote</source>
        <translation>Belote</translation>
    </message>
</context>
<context>
    <name>NetworkManager</name>
    <message>
        <source>Connexion au serveur perdue. Veuillez réessayer.</source>
        <translation>Connection to the server lost. Please try again.</translation>
    </message>
    <message>
        <source>La partie reçue est illisible.</source>
        <translation>The game received cannot be read.</translation>
    </message>
</context>
<context>
    <name>PendingRequestRow</name>
    <message>
        <source>Accepter</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>Decline</translation>
    </message>
</context>
<context>
    <name>PlayerStatsPopup</name>
    <message>
        <source>Parties jouées</source>
        <translation>Games played</translation>
    </message>
    <message>
        <source>Victoires</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Taux de victoire</source>
        <translation>Win rate</translation>
    </message>
    <message>
        <source>Série de victoires</source>
        <translation>Winning streak</translation>
    </message>
    <message>
        <source>Coinches tentées</source>
        <translation>Coinches tried</translation>
    </message>
    <message>
        <source>Coinches réussies</source>
        <translation>Coinches won</translation>
    </message>
    <message>
        <source>Taux coinche</source>
        <translation>Coinche rate</translation>
    </message>
    <message>
        <source>Coinches subies</source>
        <translation>Coinches against</translation>
    </message>
    <message>
        <source>Surcoinches tentées</source>
        <translation>Surcoinches tried</translation>
    </message>
    <message>
        <source>Surcoinches réussies</source>
        <translation>Surcoinches won</translation>
    </message>
    <message>
        <source>Taux surcoinche</source>
        <translation>Surcoinche rate</translation>
    </message>
    <message>
        <source>Surcoinches subies</source>
        <translation>Surcoinches against</translation>
    </message>
    <message>
        <source>Capots annoncés</source>
        <translation>Capots bid</translation>
    </message>
    <message>
        <source>Capots réussis</source>
        <translation>Capots made</translation>
    </message>
    <message>
        <source>Taux capot</source>
        <translation>Capot rate</translation>
    </message>
    <message>
        <source>Générales tentées</source>
        <translation>Générales tried</translation>
    </message>
    <message>
        <source>Générales réussies</source>
        <translation>Générales made</translation>
    </message>
    <message>
        <source>Taux générale</source>
        <translation>Générale rate</translation>
    </message>
    <message>
        <source>Capots réalisés</source>
        <translation>Capots made</translation>
    </message>
    <message>
        <source>Statistiques de </source>
        <translation>Statistics of </translation>
    </message>
    <message>
        <source>Déjà ami</source>
        <translation>Already a friend</translation>
    </message>
    <message>
        <source>Demander en ami</source>
        <translation>Add as a friend</translation>
    </message>
    <message>
        <source>🏆 VICTOIRES</source>
        <translation>🏆 WINS</translation>
    </message>
    <message>
        <source>🎯️ COINCHES</source>
        <translation>🎯️ COINCHES</translation>
    </message>
    <message>
        <source>🛡️ COINCHES SUBIES</source>
        <translation>🛡️ COINCHES AGAINST</translation>
    </message>
    <message>
        <source>🔥️ SURCOINCHES</source>
        <translation>🔥️ SURCOINCHES</translation>
    </message>
    <message>
        <source>🛡️ SURCOINCHES SUBIES</source>
        <translation>🛡️ SURCOINCHES AGAINST</translation>
    </message>
    <message>
        <source>💥 CAPOTS</source>
        <translation>💥 CAPOTS</translation>
    </message>
    <message>
        <source>⭐ GÉNÉRALE</source>
        <translation>⭐ GÉNÉRALE</translation>
    </message>
</context>
<context>
    <name>PrivacyPolicy</name>
    <message>
        <source>1. Responsable du traitement</source>
        <translation>1. Data controller</translation>
    </message>
    <message>
        <source>Le responsable du traitement des données est Tarmivo, éditeur de Coinche Pelmarin. Vous pouvez le joindre à l&apos;adresse : %1</source>
        <translation>The data controller is Tarmivo, publisher of Coinche Pelmarin. You can reach it at: %1</translation>
    </message>
    <message>
        <source>2. Introduction</source>
        <translation>2. Introduction</translation>
    </message>
    <message>
        <source>Cette politique explique quelles données Coinche Pelmarin collecte, pourquoi et comment elles sont protégées. En créant un compte ou en utilisant l&apos;application, vous acceptez cette politique.</source>
        <translation>This policy explains what data Coinche Pelmarin collects, why, and how it is protected. By creating an account or using the application, you accept this policy.</translation>
    </message>
    <message>
        <source>3. Données collectées</source>
        <translation>3. Data collected</translation>
    </message>
    <message>
        <source>Nous ne collectons que ce dont le jeu a besoin :
• votre adresse email
• votre pseudo
• votre mot de passe, chiffré
• vos statistiques de jeu
• la date de votre consentement à cette politique
Aucune donnée sensible n&apos;est collectée : ni localisation, ni contacts, ni fichiers.</source>
        <translation>We collect only what the game needs:
• your e-mail address
• your nickname
• your password, encrypted
• your game statistics
• the date you consented to this policy
No sensitive data is collected: no location, no contacts, no files.</translation>
    </message>
    <message>
        <source>4. Finalités du traitement</source>
        <translation>4. Purposes of processing</translation>
    </message>
    <message>
        <source>Vos données servent uniquement à :
• gérer votre compte
• vous permettre de jouer en ligne
• tenir les scores et les classements
• répondre à vos demandes d&apos;assistance
• sécuriser votre compte
Elles ne sont jamais utilisées à des fins publicitaires ou commerciales.</source>
        <translation>Your data is used only to:
• manage your account
• let you play online
• keep scores and rankings
• answer your requests for help
• keep your account secure
It is never used for advertising or commercial purposes.</translation>
    </message>
    <message>
        <source>5. Base légale</source>
        <translation>5. Legal basis</translation>
    </message>
    <message>
        <source>Le traitement repose sur l&apos;exécution du service que vous demandez et sur votre consentement explicite, donné à la création du compte.</source>
        <translation>Processing rests on providing the service you ask for and on your explicit consent, given when the account is created.</translation>
    </message>
    <message>
        <source>6. Hébergement et sécurité</source>
        <translation>6. Hosting and security</translation>
    </message>
    <message>
        <source>Les données sont hébergées sur des serveurs situés en France. Les échanges entre l&apos;application et le serveur sont chiffrés (SSL/TLS). Les mots de passe sont stockés hachés et salés (SHA-256 avec un sel), jamais en clair. Des mesures protègent les données contre tout accès non autorisé.</source>
        <translation>The data is hosted on servers in France. Exchanges between the application and the server are encrypted (SSL/TLS). Passwords are stored hashed and salted (SHA-256 with a salt), never in clear. Measures protect the data against any unauthorised access.</translation>
    </message>
    <message>
        <source>7. Partage des données</source>
        <translation>7. Data sharing</translation>
    </message>
    <message>
        <source>Vos données ne sont ni vendues, ni louées, ni partagées avec des tiers.</source>
        <translation>Your data is never sold, rented or shared with third parties.</translation>
    </message>
    <message>
        <source>8. Durée de conservation</source>
        <translation>8. Retention period</translation>
    </message>
    <message>
        <source>Les données sont conservées tant que votre compte est actif. Elles sont supprimées dans les 30 jours suivant la suppression du compte. Les journaux de sécurité sont conservés 30 jours afin de détecter les tentatives de connexion par force brute.</source>
        <translation>The data is kept while your account is active. It is deleted within 30 days of the account&apos;s deletion. Security logs are kept for 30 days to detect brute-force sign-in attempts.</translation>
    </message>
    <message>
        <source>9. Droits des utilisateurs (RGPD)</source>
        <translation>9. Users&apos; rights (GDPR)</translation>
    </message>
    <message>
        <source>Vous disposez des droits d&apos;accès, de rectification (email, pseudo, mot de passe), de suppression, de limitation, d&apos;opposition et de portabilité de vos données. Pour les exercer, écrivez à : %1</source>
        <translation>You have the rights of access, rectification (e-mail, nickname, password), erasure, restriction, objection and portability of your data. To exercise them, write to: %1</translation>
    </message>
    <message>
        <source>10. Suppression de compte</source>
        <translation>10. Account deletion</translation>
    </message>
    <message>
        <source>Vous pouvez supprimer votre compte à tout moment depuis les réglages de l&apos;application. Toutes vos données personnelles sont alors supprimées dans un délai de 30 jours.</source>
        <translation>You can delete your account at any time from the application&apos;s settings. All your personal data is then deleted within 30 days.</translation>
    </message>
    <message>
        <source>11. Enfants</source>
        <translation>11. Children</translation>
    </message>
    <message>
        <source>L&apos;application ne s&apos;adresse pas aux enfants de moins de 13 ans.</source>
        <translation>The application is not meant for children under 13.</translation>
    </message>
    <message>
        <source>12. Modifications</source>
        <translation>12. Changes</translation>
    </message>
    <message>
        <source>Cette politique peut évoluer. La version la plus récente est toujours disponible dans l&apos;application.</source>
        <translation>This policy may change. The latest version is always available in the application.</translation>
    </message>
    <message>
        <source>13. Contact</source>
        <translation>13. Contact</translation>
    </message>
    <message>
        <source>Pour toute question sur cette politique ou sur vos données : %1</source>
        <translation>For any question about this policy or your data: %1</translation>
    </message>
    <message>
        <source>Politique de Confidentialité</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>Dernière mise à jour : 18 février 2026</source>
        <translation>Last updated: 18 February 2026</translation>
    </message>
</context>
<context>
    <name>PrivateLobbyView</name>
    <message>
        <source>Jouer avec des amis</source>
        <translation>Play with friends</translation>
    </message>
    <message>
        <source>Créez une partie privée ou rejoignez celle d&apos;un ami</source>
        <translation>Create a private game or join a friend&apos;s</translation>
    </message>
    <message>
        <source>Hôte</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Créer un lobby</source>
        <translation>Create a lobby</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Entrer un code</source>
        <translation>Enter a code</translation>
    </message>
    <message>
        <source>Retour </source>
        <translation>Back </translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>Tous les champs sont obligatoires</source>
        <translation>Every field is required</translation>
    </message>
    <message>
        <source>Vous devez accepter la Politique de confidentialité</source>
        <translation>You must accept the Privacy policy</translation>
    </message>
    <message>
        <source>Veuillez entrer le code à 6 chiffres</source>
        <translation>Please enter the 6-digit code</translation>
    </message>
    <message>
        <source>Le serveur ne répond pas. Vérifiez votre connexion et réessayez.</source>
        <translation>The server does not answer. Check your connection and try again.</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Pseudonyme</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Votre pseudonyme</source>
        <translation>Your nickname</translation>
    </message>
    <message>
        <source>Adresse email</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Votre mot de passe</source>
        <translation>Your password</translation>
    </message>
    <message>
        <source>Les espaces ne sont pas autorisés dans le mot de passe</source>
        <translation>Spaces are not allowed in the password</translation>
    </message>
    <message>
        <source>J&apos;ai lu et j&apos;accepte la Politique de confidentialité</source>
        <translation>I have read and accept the Privacy policy</translation>
    </message>
    <message>
        <source>Voir la Politique de confidentialité</source>
        <translation>Read the Privacy policy</translation>
    </message>
    <message>
        <source>Créer mon compte</source>
        <translation>Create my account</translation>
    </message>
    <message>
        <source>Vérification de</source>
        <translation>Checking</translation>
    </message>
    <message>
        <source>votre email</source>
        <translation>your e-mail</translation>
    </message>
    <message>
        <source>Si l&apos;adresse indiquée est valide et disponible, vous recevrez un code de vérification à entrer ici.</source>
        <translation>If the address is valid and free, you will receive a verification code to enter here.</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Renvoyer le code</source>
        <translation>Send the code again</translation>
    </message>
    <message>
        <source>Renvoyer le code (</source>
        <translation>Send the code again (</translation>
    </message>
    <message>
        <source>Modifier les informations</source>
        <translation>Change the details</translation>
    </message>
    <message>
        <source>nom@exemple.fr</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Saisir le code reçu</source>
        <translation>Enter the code you received</translation>
    </message>
</context>
<context>
    <name>RemoveFriendConfirmation</name>
    <message>
        <source>Supprimer %1 de vos amis ?</source>
        <translation>Remove %1 from your friends?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ReviewAuction</name>
    <message>
        <source>ENCHÈRES</source>
        <translation>BIDDING</translation>
    </message>
    <message>
        <source>Donne passée : personne n&apos;a pris.</source>
        <translation>Passed deal: nobody took.</translation>
    </message>
    <message>
        <source>Contrat : %1 %2 par %3</source>
        <translation>Contract: %1 %2 by %3</translation>
    </message>
    <message>
        <source>Plis : nous %1 · eux %2</source>
        <translation>Tricks: us %1 · them %2</translation>
    </message>
    <message>
        <source>Manche : nous %1 · eux %2</source>
        <translation>Round: us %1 · them %2</translation>
    </message>
    <message>
        <source>Partie : nous %1 · eux %2</source>
        <translation>Game: us %1 · them %2</translation>
    </message>
</context>
<context>
    <name>ReviewCoachPanel</name>
    <message>
        <source>%1 pts</source>
        <translation>%1 pts</translation>
    </message>
    <message>
        <source>LE COACH</source>
        <translation>THE COACH</translation>
    </message>
    <message>
        <source>Cette partie n&apos;a pas encore été analysée.</source>
        <translation>This game has not been analysed yet.</translation>
    </message>
    <message>
        <source>Avancez d&apos;une carte pour voir l&apos;avis du coach.</source>
        <translation>Step one card forward to see the coach&apos;s view.</translation>
    </message>
    <message>
        <source>Pas d&apos;avis sur cette carte.</source>
        <translation>No view on this card.</translation>
    </message>
    <message>
        <source>Carte jouée par %1 : %2 (%3)</source>
        <translation>Card played by %1: %2 (%3)</translation>
    </message>
    <message>
        <source>Meilleure carte, toutes mains connues : %1 (%2)</source>
        <translation>Best card, every hand known: %1 (%2)</translation>
    </message>
    <message>
        <source>D&apos;après ce que le joueur savait : %1 contre %2 avec %3 (perte estimée %4)</source>
        <translation>From what the player knew: %1 against %2 with %3 (estimated loss %4)</translation>
    </message>
    <message>
        <source>Perte : %1</source>
        <translation>Loss: %1</translation>
    </message>
    <message>
        <source>Manche sans analyse pour %1.</source>
        <translation>Round not analysed for %1.</translation>
    </message>
    <message>
        <source>Cartes de %1 dans la manche : %2 perdus, %3 carte(s) marquée(s)</source>
        <translation>%1&apos;s cards in the round: %2 lost, %3 card(s) marked</translation>
    </message>
</context>
<context>
    <name>ReviewFileDialogs</name>
    <message>
        <source>Exporter la partie</source>
        <translation>Export the game</translation>
    </message>
    <message>
        <source>Parties enregistrées (*.json)</source>
        <translation>Saved games (*.json)</translation>
    </message>
    <message>
        <source>Ouvrir une partie</source>
        <translation>Open a game</translation>
    </message>
</context>
<context>
    <name>ReviewHand</name>
    <message>
        <source>(donneur)</source>
        <translation>(dealer)</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>RÈGLES</source>
        <translation>RULES</translation>
    </message>
    <message>
        <source>Coinche</source>
        <translation>Coinche</translation>
    </message>
    <message>
        <source>Belote</source>
        <translation>Belote</translation>
    </message>
</context>
<context>
    <name>RulesTexts</name>
    <message>
        <source>BUT DU JEU</source>
        <translation>AIM OF THE GAME</translation>
    </message>
    <message>
        <source>La Coinche se joue à quatre joueurs, en deux équipes de deux : les partenaires sont assis face à face. Le but est de réaliser le contrat annoncé pendant les enchères.</source>
        <translation>Coinche is played by four players in two teams of two: partners sit facing each other. The aim is to make the contract bid during the auction.</translation>
    </message>
    <message>
        <source>LES CARTES ET LEUR VALEUR</source>
        <translation>THE CARDS AND THEIR VALUE</translation>
    </message>
    <message>
        <source>On joue avec 32 cartes (du 7 à l&apos;As) réparties en quatre couleurs : cœur, carreau, trèfle et pique.</source>
        <translation>The game uses 32 cards (7 to Ace) in four suits: hearts, diamonds, clubs and spades.</translation>
    </message>
    <message>
        <source>Valeur des cartes à l&apos;atout :</source>
        <translation>Value of the trump cards:</translation>
    </message>
    <message>
        <source>• Valet : 20 points
• 9 : 14 points
• As : 11 points
• 10 : 10 points
• Roi : 4 points
• Dame : 3 points
• 8 et 7 : 0 point</source>
        <translation>• Jack: 20 points
• 9: 14 points
• Ace: 11 points
• 10: 10 points
• King: 4 points
• Queen: 3 points
• 8 and 7: 0 points</translation>
    </message>
    <message>
        <source>Valeur des cartes hors atout :</source>
        <translation>Value of the other cards:</translation>
    </message>
    <message>
        <source>• As : 11 points
• 10 : 10 points
• Roi : 4 points
• Dame : 3 points
• Valet : 2 points
• 9, 8 et 7 : 0 point</source>
        <translation>• Ace: 11 points
• 10: 10 points
• King: 4 points
• Queen: 3 points
• Jack: 2 points
• 9, 8 and 7: 0 points</translation>
    </message>
    <message>
        <source>LES ENCHÈRES</source>
        <translation>THE AUCTION</translation>
    </message>
    <message>
        <source>Chacun à son tour, les joueurs annoncent un contrat et une couleur d&apos;atout, ou passent. Chaque annonce doit être plus forte que la précédente. Les enchères s&apos;arrêtent quand les trois autres joueurs ont passé après une annonce ; si les quatre joueurs passent d&apos;entrée, les cartes sont redistribuées.</source>
        <translation>In turn, the players bid a contract and a trump suit, or pass. Each bid must be higher than the one before. The auction ends when the three other players have passed after a bid; if all four players pass straight away, the cards are dealt again.</translation>
    </message>
    <message>
        <source>Les contrats vont de 80 à 160 points par paliers de 10.</source>
        <translation>Contracts go from 80 to 160 points in steps of 10.</translation>
    </message>
    <message>
        <source>Annonces spéciales :</source>
        <translation>Special bids:</translation>
    </message>
    <message>
        <source>• Coinche : un adversaire double le contrat annoncé, qu&apos;il pense irréalisable
• Surcoinche : l&apos;équipe coinchée redouble, sûre de son contrat
• Capot : l&apos;équipe s&apos;engage à remporter tous les plis (250 points)
• Générale : le preneur s&apos;engage à remporter seul tous les plis (500 points)
• Tout Atout : toutes les couleurs sont atout ; ordre et valeur dans chaque couleur : Valet (14), 9 (9), As (6), 10 (4), Roi (3), Dame (2), 8 (0), 7 (0)
• Sans Atout : aucune couleur n&apos;est atout ; ordre et valeur dans chaque couleur : As (19), 10 (10), Roi (4), Dame (3), Valet (2), 9 (0), 8 (0), 7 (0)</source>
        <translation>• Coinche: an opponent doubles the contract, which they believe cannot be made
• Surcoinche: the coinched team redoubles, sure of its contract
• Capot: the team undertakes to win every trick (250 points)
• Générale: the taker undertakes to win every trick alone (500 points)
• Tout Atout (all trumps): every suit is trump; order and value in each suit: Jack (14), 9 (9), Ace (6), 10 (4), King (3), Queen (2), 8 (0), 7 (0)
• Sans Atout (no trumps): no suit is trump; order and value in each suit: Ace (19), 10 (10), King (4), Queen (3), Jack (2), 9 (0), 8 (0), 7 (0)</translation>
    </message>
    <message>
        <source>DÉROULEMENT D&apos;UN PLI</source>
        <translation>PLAYING A TRICK</translation>
    </message>
    <message>
        <source>Le joueur à la gauche du Dealer débute la partie.</source>
        <translation>The player on the Dealer&apos;s left starts the game.</translation>
    </message>
    <message>
        <source>Règles obligatoires :</source>
        <translation>Compulsory rules:</translation>
    </message>
    <message>
        <source>• Il faut fournir la couleur demandée
• Si l&apos;on n&apos;a pas la couleur demandée et que son partenaire est maître du pli, on peut se défausser librement
• Sinon, il faut couper avec un atout si l&apos;on en a, et monter sur un atout déjà joué si l&apos;on peut
• Si l&apos;on n&apos;a ni la couleur ni d&apos;atout, on se défausse de la carte de son choix
• La carte la plus forte remporte le pli
• Le joueur qui remporte le pli commence le suivant</source>
        <translation>• You must follow the suit led
• If you cannot follow suit and your partner is winning the trick, you may discard freely
• Otherwise you must trump if you can, and overtrump a trump already played if you can
• If you have neither the suit nor a trump, discard the card of your choice
• The strongest card wins the trick
• The player who wins the trick leads the next one</translation>
    </message>
    <message>
        <source>BELOTE ET REBELOTE</source>
        <translation>BELOTE AND REBELOTE</translation>
    </message>
    <message>
        <source>Le joueur qui possède le Roi et la Dame d&apos;atout annonce « Belote » en jouant la première de ces cartes, puis « Rebelote » en jouant la seconde. Son équipe gagne 20 points de bonus.</source>
        <translation>The player who holds the King and Queen of trumps says &quot;Belote&quot; when playing the first of them, then &quot;Rebelote&quot; when playing the second. Their team wins a 20-point bonus.</translation>
    </message>
    <message>
        <source>Important : pour l&apos;équipe qui a pris, ces 20 points comptent pour réaliser le contrat. Avec un contrat de 100 et la belote, 80 points suffisent.</source>
        <translation>Important: for the taking team, these 20 points count towards the contract. With a contract of 100 and the belote, 80 points are enough.</translation>
    </message>
    <message>
        <source>Il n&apos;y a pas de belote en Tout Atout ni en Sans Atout.</source>
        <translation>There is no belote in Tout Atout or Sans Atout.</translation>
    </message>
    <message>
        <source>COMPTAGE DES POINTS</source>
        <translation>SCORING</translation>
    </message>
    <message>
        <source>Une manche vaut 162 points : 152 points de cartes + 10 points pour le dernier pli (« dix de der »). L&apos;équipe qui remporte tous les plis compte 250 points au lieu de 162.</source>
        <translation>A round is worth 162 points: 152 points of cards + 10 points for the last trick (&quot;dix de der&quot;). The team that wins every trick scores 250 points instead of 162.</translation>
    </message>
    <message>
        <source>Si le contrat est réussi :</source>
        <translation>If the contract is made:</translation>
    </message>
    <message>
        <source>• L&apos;équipe qui a pris marque le contrat + les points réalisés + 20 points de belote éventuels
• L&apos;équipe adverse marque les points qu&apos;elle a réalisés (+ sa belote éventuelle)</source>
        <translation>• The taking team scores the contract + the points it made + 20 points for a belote, if any
• The other team scores the points it made (+ its belote, if any)</translation>
    </message>
    <message>
        <source>Important : l&apos;équipe qui a pris doit marquer strictement plus de points que la défense, belote comprise. Exemples : contrat 80, score 81-81 → chute ; contrat 90 avec la belote : 72 points de pli + 20 = 92 &gt; 90 → contrat réussi.</source>
        <translation>Important: the taking team must score strictly more points than the defence, belote included. Examples: contract 80, score 81-81 → down; contract 90 with the belote: 72 trick points + 20 = 92 &gt; 90 → contract made.</translation>
    </message>
    <message>
        <source>Si le contrat échoue :</source>
        <translation>If the contract fails:</translation>
    </message>
    <message>
        <source>• L&apos;équipe qui a pris ne marque que son éventuelle belote
• La défense marque 162 + le contrat (+ sa belote éventuelle)</source>
        <translation>• The taking team scores only its belote, if any
• The defence scores 162 + the contract (+ its belote, if any)</translation>
    </message>
    <message>
        <source>En cas de coinche/surcoinche :</source>
        <translation>With a coinche/surcoinche:</translation>
    </message>
    <message>
        <source>• Les points du contrat sont multipliés par 2 (coinche) ou par 4 (surcoinche)</source>
        <translation>• The contract&apos;s points are multiplied by 2 (coinche) or by 4 (surcoinche)</translation>
    </message>
    <message>
        <source>COINCHE À LA VOLÉE</source>
        <translation>COINCHE AT ANY TIME</translation>
    </message>
    <message>
        <source>Dans cette version de la Coinche, la coinche à la volée est autorisée :</source>
        <translation>In this version of Coinche, coinching &quot;à la volée&quot; is allowed:</translation>
    </message>
    <message>
        <source>• N&apos;importe quel joueur de l&apos;équipe adverse peut coincher immédiatement après l&apos;annonce d&apos;un contrat
• Il n&apos;est pas nécessaire d&apos;attendre son tour pour coincher
• Après chaque annonce adverse, le bouton « Coinche » reste proposé quelques secondes à chaque défenseur
• Une fois qu&apos;un joueur a coinché, seule l&apos;équipe attaquante peut surcoincher</source>
        <translation>• Any player of the other team may coinche right after a contract is bid
• There is no need to wait for your turn to coinche
• After each opposing bid, the &quot;Coinche&quot; button stays offered to each defender for a few seconds
• Once a player has coinched, only the attacking team may surcoinche</translation>
    </message>
    <message>
        <source>Cette règle ajoute du dynamisme aux enchères et permet de réagir rapidement à une annonce jugée trop ambitieuse !</source>
        <translation>This rule livens up the auction and lets you react quickly to a bid you think too ambitious!</translation>
    </message>
    <message>
        <source>FIN DE PARTIE</source>
        <translation>END OF THE GAME</translation>
    </message>
    <message>
        <source>La partie se termine lorsqu&apos;une équipe atteint 1000 points ou plus.</source>
        <translation>The game ends when a team reaches 1000 points or more.</translation>
    </message>
    <message>
        <source>L&apos;équipe qui a le plus de points l&apos;emporte.</source>
        <translation>The team with the most points wins.</translation>
    </message>
    <message>
        <source>DÉCONNEXION ET RECONNEXION</source>
        <translation>DISCONNECTION AND RECONNECTION</translation>
    </message>
    <message>
        <source>En cas de déconnexion involontaire :</source>
        <translation>If you are disconnected by accident:</translation>
    </message>
    <message>
        <source>• Un bot prend temporairement votre place
• En vous reconnectant, vous rejoignez automatiquement la partie, avec vos cartes et votre place
• Si vous ne revenez pas avant la fin, la partie compte comme une défaite dans vos statistiques (sauf en entraînement), quel que soit le résultat de votre équipe</source>
        <translation>• A bot takes your seat for the time being
• When you reconnect, you rejoin the game automatically, with your cards and your seat
• If you do not come back before the end, the game counts as a defeat in your statistics (except in training), whatever your team&apos;s result</translation>
    </message>
    <message>
        <source>En cas d&apos;abandon volontaire (bouton Quitter) :</source>
        <translation>If you leave on purpose (Leave button):</translation>
    </message>
    <message>
        <source>• Votre départ est définitif : un bot joue le reste de la partie
• La défaite est comptée immédiatement (sauf en entraînement)
• Vous ne pouvez pas rejoindre cette partie</source>
        <translation>• You leave for good: a bot plays the rest of the game
• The defeat counts at once (except in training)
• You cannot rejoin this game</translation>
    </message>
    <message>
        <source>Impact sur les statistiques :</source>
        <translation>Effect on the statistics:</translation>
    </message>
    <message>
        <source>• Une victoire ne compte que si vous êtes présent à la fin de la partie
• Une défaite par abandon compte immédiatement
• Une déconnexion sans retour compte comme une défaite, même si l&apos;équipe du bot gagne (sauf en entraînement)</source>
        <translation>• A win counts only if you are there at the end of the game
• A defeat by leaving counts at once
• A disconnection without return counts as a defeat, even if the bot&apos;s team wins (except in training)</translation>
    </message>
    <message>
        <source>La Belote se joue à quatre joueurs, en deux équipes de deux. L&apos;équipe qui prend doit réaliser plus de 81 des 162 points de la manche.</source>
        <translation>Belote is played by four players in two teams of two. The taking team must make more than 81 of the round&apos;s 162 points.</translation>
    </message>
    <message>
        <source>Comme à la Coinche : 32 cartes (du 7 à l&apos;As) en quatre couleurs.</source>
        <translation>As in Coinche: 32 cards (7 to Ace) in four suits.</translation>
    </message>
    <message>
        <source>DISTRIBUTION DES CARTES</source>
        <translation>THE DEAL</translation>
    </message>
    <message>
        <source>• Chaque joueur reçoit 5 cartes
• Une carte est retournée face visible au centre : elle propose la couleur d&apos;atout
• Les 11 cartes restantes attendent la deuxième distribution</source>
        <translation>• Each player gets 5 cards
• One card is turned face up in the middle: it offers the trump suit
• The 11 cards left wait for the second deal</translation>
    </message>
    <message>
        <source>Tour 1 — La carte retournée :</source>
        <translation>Round 1 — The turned-up card:</translation>
    </message>
    <message>
        <source>• Chacun à son tour, les joueurs prennent la couleur de la carte retournée (« Prendre ») ou passent
• Le preneur reçoit la carte retournée
• Puis le preneur reçoit 2 cartes de plus et les autres joueurs 3 chacun : tout le monde a 8 cartes</source>
        <translation>• In turn, the players take the suit of the turned-up card (&quot;Take&quot;) or pass
• The taker gets the turned-up card
• Then the taker gets 2 more cards and the other players 3 each: everybody has 8 cards</translation>
    </message>
    <message>
        <source>Tour 2 — Si tout le monde a passé :</source>
        <translation>Round 2 — If everybody passed:</translation>
    </message>
    <message>
        <source>• Chacun à son tour peut choisir une autre couleur d&apos;atout (pas celle de la carte retournée) ou passer
• Si tout le monde passe encore, les cartes sont redistribuées et le donneur change</source>
        <translation>• In turn, each player may choose another trump suit (not that of the turned-up card) or pass
• If everybody passes again, the cards are dealt again by the next dealer</translation>
    </message>
    <message>
        <source>Comme à la Coinche : le joueur à la gauche du Dealer commence.</source>
        <translation>As in Coinche: the player on the Dealer&apos;s left leads.</translation>
    </message>
    <message>
        <source>Une manche vaut 162 points : 152 points de cartes + 10 points pour le dernier pli (« dix de der »).</source>
        <translation>A round is worth 162 points: 152 points of cards + 10 points for the last trick (&quot;dix de der&quot;).</translation>
    </message>
    <message>
        <source>Si le contrat est réussi (preneur &gt; 81 points) :</source>
        <translation>If the contract is made (taker &gt; 81 points):</translation>
    </message>
    <message>
        <source>• Chaque équipe marque les points qu&apos;elle a réalisés (+ 20 avec la belote)</source>
        <translation>• Each team scores the points it made (+ 20 with the belote)</translation>
    </message>
    <message>
        <source>Si le contrat échoue (preneur ≤ 81 points) :</source>
        <translation>If the contract fails (taker ≤ 81 points):</translation>
    </message>
    <message>
        <source>• L&apos;équipe qui a pris ne marque rien (sauf sa belote)
• La défense marque 162 points (+ 20 avec la belote)</source>
        <translation>• The taking team scores nothing (except its belote)
• The defence scores 162 points (+ 20 with the belote)</translation>
    </message>
    <message>
        <source>CAPOT</source>
        <translation>CAPOT</translation>
    </message>
    <message>
        <source>L&apos;équipe qui remporte tous les plis marque 250 points (+ 20 avec la belote) ; l&apos;équipe adverse ne marque rien (sauf sa belote).</source>
        <translation>The team that wins every trick scores 250 points (+ 20 with the belote); the other team scores nothing (except its belote).</translation>
    </message>
    <message>
        <source>Le Roi et la Dame d&apos;atout, annoncés « Belote » puis « Rebelote », rapportent 20 points de bonus à l&apos;équipe qui les détient, quoi qu&apos;il arrive (même si le contrat échoue).</source>
        <translation>The King and Queen of trumps, called &quot;Belote&quot; then &quot;Rebelote&quot;, bring a 20-point bonus to the team that holds them, whatever happens (even if the contract fails).</translation>
    </message>
    <message>
        <source>Attention : dès qu&apos;une Belote ou Rebelote est annoncée (par n&apos;importe quelle équipe), l&apos;objectif du contrat passe de 82 à 92 points.</source>
        <translation>Beware: as soon as a Belote or Rebelote is called (by either team), the target of the contract goes from 82 to 92 points.</translation>
    </message>
    <message>
        <source>La partie se termine lorsqu&apos;une équipe atteint 500 points ou plus.</source>
        <translation>The game ends when a team reaches 500 points or more.</translation>
    </message>
</context>
<context>
    <name>ScorePanel</name>
    <message>
        <source>Manche</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Nous</source>
        <translation>Us</translation>
    </message>
    <message>
        <source>Eux</source>
        <translation>Them</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>L&apos;email ne peut pas être vide</source>
        <translation>The e-mail cannot be empty</translation>
    </message>
    <message>
        <source>Adresse email invalide</source>
        <translation>Invalid e-mail address</translation>
    </message>
    <message>
        <source>Le nouvel email est identique à l&apos;actuel</source>
        <translation>The new e-mail is the same as the current one</translation>
    </message>
    <message>
        <source>Le pseudo ne peut pas être vide</source>
        <translation>The nickname cannot be empty</translation>
    </message>
    <message>
        <source>Le nouveau pseudo est identique à l&apos;actuel</source>
        <translation>The new nickname is the same as the current one</translation>
    </message>
    <message>
        <source>Veuillez entrer le code à 6 chiffres</source>
        <translation>Please enter the 6-digit code</translation>
    </message>
    <message>
        <source>Pseudo modifié avec succès</source>
        <translation>Nickname changed</translation>
    </message>
    <message>
        <source>Email modifié avec succès</source>
        <translation>E-mail changed</translation>
    </message>
    <message>
        <source>RÉGLAGES</source>
        <translation>SETTINGS</translation>
    </message>
    <message>
        <source>AUDIO</source>
        <translation>AUDIO</translation>
    </message>
    <message>
        <source>Musique :</source>
        <translation>Music:</translation>
    </message>
    <message>
        <source>Effets sonores :</source>
        <translation>Sound effects:</translation>
    </message>
    <message>
        <source>AFFICHAGE</source>
        <translation>DISPLAY</translation>
    </message>
    <message>
        <source>Tri des cartes :</source>
        <translation>Card order:</translation>
    </message>
    <message>
        <source>Fortes à gauche</source>
        <translation>Strong on the left</translation>
    </message>
    <message>
        <source>Fortes à droite</source>
        <translation>Strong on the right</translation>
    </message>
    <message>
        <source>Sens de jeu :</source>
        <translation>Direction of play:</translation>
    </message>
    <message>
        <source>Horaire</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>Antihoraire</source>
        <translation>Anticlockwise</translation>
    </message>
    <message>
        <source>COMPTE</source>
        <translation>ACCOUNT</translation>
    </message>
    <message>
        <source>   Connecté en tant que : </source>
        <translation>   Signed in as: </translation>
    </message>
    <message>
        <source>Pseudo</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Anonymiser mon profil :</source>
        <translation>Anonymise my profile:</translation>
    </message>
    <message>
        <source>Les autres joueurs verront </source>
        <translation>Other players will see </translation>
    </message>
    <message>
        <source>Anonyme</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source> comme pseudo et ne verront plus vos statistiques en cliquant sur votre avatar</source>
        <translation> as your nickname and will no longer see your statistics when they click your avatar</translation>
    </message>
    <message>
        <source>Supprimer mon compte</source>
        <translation>Delete my account</translation>
    </message>
    <message>
        <source>CONTACTER TARMIVO</source>
        <translation>CONTACT TARMIVO</translation>
    </message>
    <message>
        <source>Une suggestion, un bug ou un avis à partager ? Cliquez ci-dessous !</source>
        <translation>A suggestion, a bug or an opinion to share? Click below!</translation>
    </message>
    <message>
        <source>Contacter Tarmivo</source>
        <translation>Contact Tarmivo</translation>
    </message>
    <message>
        <source>À PROPOS</source>
        <translation>ABOUT</translation>
    </message>
    <message>
        <source>Coinche Pelmarin est une application indépendante, créée par Tarmivo, sans publicité, par passion de la Coinche. Merci pour votre soutien !</source>
        <translation>Coinche Pelmarin is an independent application made by Tarmivo, with no advertising, out of love for Coinche. Thank you for your support!</translation>
    </message>
    <message>
        <source>Visiter le site web</source>
        <translation>Visit the web site</translation>
    </message>
    <message>
        <source>REMERCIEMENTS</source>
        <translation>THANKS</translation>
    </message>
    <message>
        <source>Crédits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>Saisir le code reçu</source>
        <translation>Enter the code you received</translation>
    </message>
</context>
<context>
    <name>SignInScreen</name>
    <message>
        <source>Tous les champs sont obligatoires</source>
        <translation>Every field is required</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Adresse email</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Votre mot de passe</source>
        <translation>Your password</translation>
    </message>
    <message>
        <source>Mot de passe oublié ?</source>
        <translation>Forgotten password?</translation>
    </message>
    <message>
        <source>nom@exemple.fr</source>
        <translation>name@example.com</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>© Tarmivo Studio</source>
        <translation>© Tarmivo Studio</translation>
    </message>
    <message>
        <source>Connexion au serveur perdue. Veuillez réessayer.</source>
        <translation>Connection to the server lost. Please try again.</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>LOADING</translation>
    </message>
</context>
<context>
    <name>StatsView</name>
    <message>
        <source>VICTOIRES</source>
        <translation>WINS</translation>
    </message>
    <message>
        <source>Parties jouées</source>
        <translation>Games played</translation>
    </message>
    <message>
        <source>Victoires</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Taux de victoire</source>
        <translation>Win rate</translation>
    </message>
    <message>
        <source>Série de victoire</source>
        <translation>Winning streak</translation>
    </message>
    <message>
        <source>COINCHES</source>
        <translation>COINCHES</translation>
    </message>
    <message>
        <source>Tentatives</source>
        <translation>Tries</translation>
    </message>
    <message>
        <source>Réussies</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Taux</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>COINCHES SUBIES</source>
        <translation>COINCHES AGAINST</translation>
    </message>
    <message>
        <source>Subies</source>
        <translation>Against</translation>
    </message>
    <message>
        <source>Gagnées malgré tout</source>
        <translation>Won all the same</translation>
    </message>
    <message>
        <source>SURCOINCHES</source>
        <translation>SURCOINCHES</translation>
    </message>
    <message>
        <source>SURCOINCHES SUBIES</source>
        <translation>SURCOINCHES AGAINST</translation>
    </message>
    <message>
        <source>Subies réussies</source>
        <translation>Won against</translation>
    </message>
    <message>
        <source>CAPOTS</source>
        <translation>CAPOTS</translation>
    </message>
    <message>
        <source>Réalisés</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>Annoncés tentés</source>
        <translation>Bid and tried</translation>
    </message>
    <message>
        <source>Annoncés réussis</source>
        <translation>Bid and made</translation>
    </message>
    <message>
        <source>Taux annoncés</source>
        <translation>Bid rate</translation>
    </message>
    <message>
        <source>GÉNÉRALES</source>
        <translation>GÉNÉRALES</translation>
    </message>
    <message>
        <source>STATISTIQUES DE JEU</source>
        <translation>GAME STATISTICS</translation>
    </message>
    <message>
        <source> RETOUR AU MENU </source>
        <translation> BACK TO THE MENU </translation>
    </message>
    <message>
        <source>MES PARTIES</source>
        <translation>MY GAMES</translation>
    </message>
</context>
<context>
    <name>SuitChooser</name>
    <message>
        <source>TA</source>
        <translation>TA</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
</context>
<context>
    <name>SurcoincheOffer</name>
    <message>
        <source>SURCOINCHE ?</source>
        <translation>SURCOINCHE?</translation>
    </message>
</context>
<context>
    <name>SurcoincheWaiting</name>
    <message>
        <source>Surcoinche...</source>
        <translation>Surcoinche...</translation>
    </message>
</context>
<context>
    <name>TableEffects</name>
    <message>
        <source>COINCHE !</source>
        <translation>COINCHE!</translation>
    </message>
    <message>
        <source>SURCOINCHE !</source>
        <translation>SURCOINCHE!</translation>
    </message>
    <message>
        <source>Bonne partie !</source>
        <translation>Have a good game!</translation>
    </message>
</context>
<context>
    <name>UfoNewMancheAnimation</name>
    <message>
        <source>NOUVELLE MANCHE</source>
        <translation>NEW ROUND</translation>
    </message>
    <message>
        <source>Contrat rempli !</source>
        <translation>Contract made!</translation>
    </message>
    <message>
        <source>Vous chutez !</source>
        <translation>You go down!</translation>
    </message>
    <message>
        <source>Ils remplissent !</source>
        <translation>They make it!</translation>
    </message>
    <message>
        <source>Ils chutent !</source>
        <translation>They go down!</translation>
    </message>
    <message>
        <source>Vous marquez %1 pts</source>
        <translation>You score %1 pts</translation>
    </message>
    <message>
        <source>Ils marquent %1 pts</source>
        <translation>They score %1 pts</translation>
    </message>
    <message>
        <source>Votre équipe : %1 pts</source>
        <translation>Your team: %1 pts</translation>
    </message>
    <message>
        <source>Leur équipe : %1 pts</source>
        <translation>Their team: %1 pts</translation>
    </message>
</context>
<context>
    <name>VersionErrorDialog</name>
    <message>
        <source>Mise à jour requise</source>
        <translation>Update required</translation>
    </message>
    <message>
        <source>Mettre à jour sur l&apos;App Store</source>
        <translation>Update on the App Store</translation>
    </message>
    <message>
        <source>Mettre à jour sur Google Play</source>
        <translation>Update on Google Play</translation>
    </message>
    <message>
        <source>Télécharger la mise à jour</source>
        <translation>Download the update</translation>
    </message>
</context>
<context>
    <name>WelcomeScreen</name>
    <message>
        <source>Créer un compte</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Jouer en tant qu&apos;invité</source>
        <translation>Play as a guest</translation>
    </message>
    <message>
        <source>Connecté au serveur</source>
        <translation>Connected to the server</translation>
    </message>
    <message>
        <source>Connexion au serveur...</source>
        <translation>Connecting to the server...</translation>
    </message>
</context>
</TS>

/*
 * Gives each message type and member name its wire text, so client and server build and compare
 * messages through the same constants. A request takes its type from toServer, a reply or event
 * takes its type from toClient, and key supplies the member names in both directions, with
 * key::type holding the chosen type. The arrays are inline, so each is a single object across the
 * program however many sources include the header. The two tables at the end hold pointers to the
 * type arrays and are kept by hand: a new type needs both its array and its table entry.
 */
#pragma once
// The protocol both sides speak: every message type and every member name
// that travels, spelled once. The client's network layer and the server's
// message code name each message from here, so that a name changed or added
// on one side alone no longer compiles or fails the contract test. Plain
// C++17 character arrays, like wire_codes.h: they go wherever a literal went
// ("{key::type, toClient::gameFound}", QLatin1String(key::pseudo)) and put
// the same bytes on the wire.

namespace coinche::wire {

// Requests a client sends; the server's dispatch table answers each one.
namespace toServer {
// The names follow the ASCII order of their text, and kToServerTypes repeats that order, which
// lets the two lists be compared side by side. Removing an array breaks the table at compile time,
// but adding one without its table entry still compiles, and a check that walks the table then
// never sees the new request. Changing only the quoted text also compiles on both sides, yet a
// client built earlier keeps sending the old text.
inline constexpr char acceptFriendRequest[] = "acceptFriendRequest";
inline constexpr char changeEmail[] = "changeEmail";
inline constexpr char changePassword[] = "changePassword";
inline constexpr char changePseudo[] = "changePseudo";
inline constexpr char createPrivateLobby[] = "createPrivateLobby";
inline constexpr char deleteAccount[] = "deleteAccount";
// Each name is a character array with its terminating null, so sizeof counts one more than the
// text: 8 here for 7 letters. Comparing a received C string to it with == compares addresses, not
// characters, so compare through a string type or strcmp.
inline constexpr char forfeit[] = "forfeit";
inline constexpr char forgotPassword[] = "forgotPassword";
inline constexpr char getFriendsList[] = "getFriendsList";
inline constexpr char getGameHistory[] = "getGameHistory";
inline constexpr char getGameReview[] = "getGameReview";
inline constexpr char getStats[] = "getStats";
inline constexpr char inviteToLobby[] = "inviteToLobby";
inline constexpr char joinMatchmaking[] = "joinMatchmaking";
inline constexpr char joinPrivateLobby[] = "joinPrivateLobby";
inline constexpr char joinTraining[] = "joinTraining";
inline constexpr char leaveLobby[] = "leaveLobby";
inline constexpr char leaveMatchmaking[] = "leaveMatchmaking";
inline constexpr char lobbyReady[] = "lobbyReady";
inline constexpr char loginAccount[] = "loginAccount";
// wire_clocks.h sets the time for this request: the panel shows 20 seconds and the server allows
// 20 * 1000 + 1000 = 21000 ms. The extra second covers the delay before the client's own countdown
// starts, so a bid sent at the last moment shown is not cut off by the server's timer.
inline constexpr char makeBid[] = "makeBid";
// The turn gauge runs 15 seconds and the matching allowance is 15 * 1000 + 1000 = 16000 ms.
// Changing the gauge through CardSeconds moves both together, while a separate number on one side
// would pull them apart.
inline constexpr char playCard[] = "playCard";
// The identifier differs from its text because register is a reserved word in C++ and cannot name
// a variable. The wire still carries "register", and the array is sorted by that text, which puts
// it before registerAccount.
inline constexpr char registerName[] = "register";
inline constexpr char registerAccount[] = "registerAccount";
inline constexpr char rehumanize[] = "rehumanize";
inline constexpr char rejectFriendRequest[] = "rejectFriendRequest";
inline constexpr char removeFriend[] = "removeFriend";
inline constexpr char reorderLobbyPlayers[] = "reorderLobbyPlayers";
inline constexpr char requestEmailChangeCode[] = "requestEmailChangeCode";
inline constexpr char requestVerificationCode[] = "requestVerificationCode";
// The matching outcomes are contactMessageFailed and contactMessageSuccess, without the leading
// "send". Reply names therefore cannot be built by adding a suffix to the request's name; take
// them from toClient.
inline constexpr char sendContactMessage[] = "sendContactMessage";
inline constexpr char sendEmoji[] = "sendEmoji";
inline constexpr char sendFriendRequest[] = "sendFriendRequest";
inline constexpr char setAnonymous[] = "setAnonymous";
inline constexpr char setLobbyGameMode[] = "setLobbyGameMode";
inline constexpr char startLobbyGame[] = "startLobbyGame";
inline constexpr char updateAvatar[] = "updateAvatar";
inline constexpr char updateBanner[] = "updateBanner";
inline constexpr char verifyCodeAndChangeEmail[] = "verifyCodeAndChangeEmail";
// No toClient name starts with this request's full text. The nearest ones are verifyCodeFailed and
// the registerAccount pair, so a handler that waits for this name plus "Success" would wait for a
// type that is not in the contract.
inline constexpr char verifyCodeAndRegister[] = "verifyCodeAndRegister";
} // namespace toServer
// Messages the server sends: replies, failures ("...Failed" with an
// "error" text) and game events, the verifiable-deal disclosure
// (dealsRevealed) included.
namespace toClient {
// A type added here also needs a line in kToClientTypes, which repeats this order. Nothing at
// compile time ties the two lists together in that direction, so a forgotten line shows up only as
// a type the table's checks skip.
inline constexpr char achievementUnlocked[] = "achievementUnlocked";
// The same text as gameMode::belote, but a different array with another role: this one is a
// message type, the other a value of the gameMode member. Using one for the other would put the
// same bytes on the wire today and break once either text changes.
inline constexpr char belote[] = "belote";
inline constexpr char beloteBidRoundChanged[] = "beloteBidRoundChanged";
inline constexpr char beloteHandComplete[] = "beloteHandComplete";
inline constexpr char bidMade[] = "bidMade";
inline constexpr char botReplacement[] = "botReplacement";
inline constexpr char cardPlayed[] = "cardPlayed";
inline constexpr char cardsDealt[] = "cardsDealt";
inline constexpr char changeEmailFailed[] = "changeEmailFailed";
inline constexpr char changeEmailSuccess[] = "changeEmailSuccess";
inline constexpr char changePasswordFailed[] = "changePasswordFailed";
inline constexpr char changePasswordSuccess[] = "changePasswordSuccess";
inline constexpr char changePseudoFailed[] = "changePseudoFailed";
inline constexpr char changePseudoSuccess[] = "changePseudoSuccess";
inline constexpr char contactMessageFailed[] = "contactMessageFailed";
inline constexpr char contactMessageSuccess[] = "contactMessageSuccess";
inline constexpr char dealsRevealed[] = "dealsRevealed";
inline constexpr char deleteAccountFailed[] = "deleteAccountFailed";
inline constexpr char deleteAccountSuccess[] = "deleteAccountSuccess";
inline constexpr char emojiReaction[] = "emojiReaction";
// The same text as key::error. This one is the value stored under "type", while key::error is the
// name of the member that carries the failure text, so the word can stand on either side of a
// colon in a message.
inline constexpr char error[] = "error";
inline constexpr char forgotPasswordFailed[] = "forgotPasswordFailed";
inline constexpr char forgotPasswordSuccess[] = "forgotPasswordSuccess";
inline constexpr char friendRemoved[] = "friendRemoved";
inline constexpr char friendRequestAccepted[] = "friendRequestAccepted";
inline constexpr char friendRequestFailed[] = "friendRequestFailed";
inline constexpr char friendRequestReceived[] = "friendRequestReceived";
inline constexpr char friendRequestRejected[] = "friendRequestRejected";
inline constexpr char friendRequestSent[] = "friendRequestSent";
inline constexpr char friendsList[] = "friendsList";
inline constexpr char gameFound[] = "gameFound";
inline constexpr char gameHistory[] = "gameHistory";
inline constexpr char gameNoLongerExists[] = "gameNoLongerExists";
inline constexpr char gameOver[] = "gameOver";
inline constexpr char gameReview[] = "gameReview";
// Not every failure ends in "Failed": this one, lobbyError, versionError and the plain error do
// not. Code that recognises failures by the suffix "Failed" alone would let these four through as
// ordinary messages.
inline constexpr char gameReviewError[] = "gameReviewError";
inline constexpr char gameState[] = "gameState";
inline constexpr char lobbyCreated[] = "lobbyCreated";
inline constexpr char lobbyError[] = "lobbyError";
// The words are in the reverse order of the request startLobbyGame. Both constants are valid
// character arrays, so swapping them compiles; only the namespace shows which direction a name
// belongs to.
inline constexpr char lobbyGameStart[] = "lobbyGameStart";
inline constexpr char lobbyInviteReceived[] = "lobbyInviteReceived";
inline constexpr char lobbyInviteSent[] = "lobbyInviteSent";
inline constexpr char lobbyJoined[] = "lobbyJoined";
inline constexpr char lobbyRestored[] = "lobbyRestored";
inline constexpr char lobbyUpdate[] = "lobbyUpdate";
inline constexpr char loginAccountFailed[] = "loginAccountFailed";
inline constexpr char loginAccountSuccess[] = "loginAccountSuccess";
inline constexpr char mancheFinished[] = "mancheFinished";
inline constexpr char matchmakingCountdown[] = "matchmakingCountdown";
inline constexpr char matchmakingStatus[] = "matchmakingStatus";
// This text is also the beginning of newMancheAnimation, just as surcoincheWaiting begins
// surcoincheWaitingUpdate. Types have to be compared whole, since a prefix test would send the
// longer message to the shorter one's handler.
inline constexpr char newManche[] = "newManche";
inline constexpr char newMancheAnimation[] = "newMancheAnimation";
inline constexpr char playerDisconnected[] = "playerDisconnected";
inline constexpr char playerForfeited[] = "playerForfeited";
inline constexpr char pliFinished[] = "pliFinished";
inline constexpr char rebelote[] = "rebelote";
inline constexpr char registerAccountFailed[] = "registerAccountFailed";
inline constexpr char registerAccountSuccess[] = "registerAccountSuccess";
// A separate type from registerAccountSuccess, and requests have the same split between "register"
// and "registerAccount". Handling one of the pair does not cover the other.
inline constexpr char registered[] = "registered";
inline constexpr char rehumanizeSuccess[] = "rehumanizeSuccess";
inline constexpr char requestEmailChangeCodeFailed[] = "requestEmailChangeCodeFailed";
inline constexpr char requestEmailChangeCodeSuccess[] = "requestEmailChangeCodeSuccess";
inline constexpr char requestVerificationCodeFailed[] = "requestVerificationCodeFailed";
inline constexpr char requestVerificationCodeSuccess[] = "requestVerificationCodeSuccess";
inline constexpr char setAnonymousFailed[] = "setAnonymousFailed";
inline constexpr char setAnonymousSuccess[] = "setAnonymousSuccess";
inline constexpr char statsData[] = "statsData";
inline constexpr char surcoincheOffer[] = "surcoincheOffer";
// Differs from surcoincheTimeout by its ending only, and capital U sorts before lowercase o, hence
// the order of the two lines. The window's length comes from SurcoincheSeconds in wire_clocks.h,
// 10 seconds.
inline constexpr char surcoincheTimeUpdate[] = "surcoincheTimeUpdate";
inline constexpr char surcoincheTimeout[] = "surcoincheTimeout";
inline constexpr char surcoincheWaiting[] = "surcoincheWaiting";
inline constexpr char surcoincheWaitingUpdate[] = "surcoincheWaitingUpdate";
inline constexpr char verifyCodeFailed[] = "verifyCodeFailed";
inline constexpr char verifyEmailChangeFailed[] = "verifyEmailChangeFailed";
inline constexpr char versionError[] = "versionError";
} // namespace toClient
// Member names, in both directions. "type" names the message.
namespace key {
// Member names have no table like the two for message types, so a new key needs only its array
// here. A check that walks kToServerTypes or kToClientTypes says nothing about keys.
inline constexpr char achievementId[] = "achievementId";
inline constexpr char analysed[] = "analysed";
inline constexpr char anonymous[] = "anonymous";
inline constexpr char atout[] = "atout";
// In the suit numbers of wire_codes.h, 7 means both tout atout and a trump not decided yet. A suit
// number of 7 alone therefore does not prove that a tout atout contract was made.
inline constexpr char atoutSuit[] = "atoutSuit";
inline constexpr char available[] = "available";
inline constexpr char avatar[] = "avatar";
inline constexpr char banner[] = "banner";
inline constexpr char beloteBidRound[] = "beloteBidRound";
// In the bid numbers of wire_codes.h, 1 to 9 stand for 80 to 160 points in steps of ten, so points
// are 70 + 10 * bid: 1 gives 80, 5 gives 120 and 9 gives 160. The formula stops there, because 10
// and above are special bids such as capot.
inline constexpr char bidValue[] = "bidValue";
inline constexpr char bidderIndex[] = "bidderIndex";
inline constexpr char biddingPhase[] = "biddingPhase";
inline constexpr char biddingPlayer[] = "biddingPlayer";
inline constexpr char biddingWinnerAnnonce[] = "biddingWinnerAnnonce";
inline constexpr char biddingWinnerId[] = "biddingWinnerId";
inline constexpr char botLevel[] = "botLevel";
inline constexpr char capotTeam[] = "capotTeam";
inline constexpr char cardCount[] = "cardCount";
inline constexpr char cardIndex[] = "cardIndex";
// Suit numbers on cards run from 3 to 6, not from 0, so an array with one slot per suit needs 3
// subtracted first: Pique, 6, lands in slot 3. The numbers 7 and 8 are contracts and do not occur
// on a card.
inline constexpr char cardSuit[] = "cardSuit";
// Rank numbers run from 7 for the seven to 14 for the ace. They name the card and are neither its
// points nor its strength: in belote the ten, 10, beats the king, 13.
inline constexpr char cardValue[] = "cardValue";
inline constexpr char cards[] = "cards";
inline constexpr char code[] = "code";
inline constexpr char coinchedByPlayerIndex[] = "coinchedByPlayerIndex";
inline constexpr char connectionId[] = "connectionId";
inline constexpr char contractSuccess[] = "contractSuccess";
inline constexpr char currentPlayer[] = "currentPlayer";
inline constexpr char currentPlayerName[] = "currentPlayerName";
inline constexpr char currentPseudo[] = "currentPseudo";
inline constexpr char dealCommitment[] = "dealCommitment";
inline constexpr char dealFirstSeat[] = "dealFirstSeat";
inline constexpr char dealNumber[] = "dealNumber";
inline constexpr char dealSeed[] = "dealSeed";
inline constexpr char email[] = "email";
inline constexpr char emojiId[] = "emojiId";
inline constexpr char error[] = "error";
inline constexpr char finishedAt[] = "finishedAt";
inline constexpr char firstPlayerIndex[] = "firstPlayerIndex";
inline constexpr char friends[] = "friends";
inline constexpr char fromAvatar[] = "fromAvatar";
inline constexpr char fromPseudo[] = "fromPseudo";
// A variable that shares its name with the namespace gameMode below. Keep the qualifiers,
// key::gameMode for the member's name and gameMode::belote for a value, because pulling both
// scopes in with using directives makes the bare name ambiguous.
inline constexpr char gameMode[] = "gameMode";
inline constexpr char games[] = "games";
inline constexpr char id[] = "id";
inline constexpr char invitedPseudos[] = "invitedPseudos";
inline constexpr char isAnonymous[] = "isAnonymous";
inline constexpr char isBot[] = "isBot";
inline constexpr char isCoinched[] = "isCoinched";
inline constexpr char isGuest[] = "isGuest";
inline constexpr char isHost[] = "isHost";
inline constexpr char isSansAtout[] = "isSansAtout";
inline constexpr char isSurcoinched[] = "isSurcoinched";
inline constexpr char isTaker[] = "isTaker";
inline constexpr char isToutAtout[] = "isToutAtout";
inline constexpr char isTraining[] = "isTraining";
// Two bid numbers can mean that nobody bid higher: 0 is no bid, and also the pass of the belote
// auction, while 14 is Passe. A test for one of them does not catch the other.
inline constexpr char lastBidAnnonce[] = "lastBidAnnonce";
inline constexpr char lastBidSuit[] = "lastBidSuit";
inline constexpr char lastBidderIndex[] = "lastBidderIndex";
inline constexpr char lobbyCode[] = "lobbyCode";
inline constexpr char message[] = "message";
inline constexpr char mode[] = "mode";
inline constexpr char myCards[] = "myCards";
inline constexpr char name[] = "name";
inline constexpr char newCards[] = "newCards";
inline constexpr char newEmail[] = "newEmail";
inline constexpr char newPassword[] = "newPassword";
inline constexpr char newPseudo[] = "newPseudo";
inline constexpr char online[] = "online";
inline constexpr char opponents[] = "opponents";
inline constexpr char order[] = "order";
inline constexpr char password[] = "password";
inline constexpr char pendingRequests[] = "pendingRequests";
inline constexpr char playableCards[] = "playableCards";
inline constexpr char playerId[] = "playerId";
inline constexpr char playerIndex[] = "playerIndex";
inline constexpr char playerName[] = "playerName";
inline constexpr char playerPosition[] = "playerPosition";
inline constexpr char players[] = "players";
inline constexpr char playersInQueue[] = "playersInQueue";
// The French words are written without accents, so the text is plain ASCII and has the same bytes
// in Latin-1 and UTF-8. That is what lets QLatin1String wrap it without changing what travels.
inline constexpr char pointsRealisesTeam1[] = "pointsRealisesTeam1";
inline constexpr char pointsRealisesTeam2[] = "pointsRealisesTeam2";
inline constexpr char position[] = "position";
inline constexpr char pseudo[] = "pseudo";
inline constexpr char ready[] = "ready";
inline constexpr char reconnection[] = "reconnection";
inline constexpr char reconnectionPli[] = "reconnectionPli";
inline constexpr char record[] = "record";
inline constexpr char request[] = "request";
inline constexpr char requesterPseudo[] = "requesterPseudo";
inline constexpr char resumeToken[] = "resumeToken";
inline constexpr char retournee[] = "retournee";
inline constexpr char reviewId[] = "reviewId";
// Four families of team figures travel under different names: pointsRealises, scoreManche, score
// and scoreTotal, each with a Team1 and a Team2 member. All are valid keys, so reading the wrong
// family compiles and simply looks up another member.
inline constexpr char scoreMancheTeam1[] = "scoreMancheTeam1";
inline constexpr char scoreMancheTeam2[] = "scoreMancheTeam2";
inline constexpr char scoreTeam1[] = "scoreTeam1";
inline constexpr char scoreTeam2[] = "scoreTeam2";
inline constexpr char scoreTotalTeam1[] = "scoreTotalTeam1";
inline constexpr char scoreTotalTeam2[] = "scoreTotalTeam2";
inline constexpr char scores[] = "scores";
inline constexpr char seat[] = "seat";
inline constexpr char seconds[] = "seconds";
inline constexpr char senderEmail[] = "senderEmail";
inline constexpr char senderName[] = "senderName";
inline constexpr char shuffleContribution[] = "shuffleContribution";
// Differs from shuffleContribution by its final s only, and the two are separate members. Mixing
// them up compiles, and the lookup then asks for a name the sender did not write.
inline constexpr char shuffleContributions[] = "shuffleContributions";
inline constexpr char status[] = "status";
inline constexpr char subject[] = "subject";
// Shares its name with the namespace suit of wire_codes.h, which holds the numbers. Write
// key::suit for the member's name and suit::Pique for a value.
inline constexpr char suit[] = "suit";
inline constexpr char surcoinchedByPlayerIndex[] = "surcoinchedByPlayerIndex";
inline constexpr char takerIndex[] = "takerIndex";
inline constexpr char targetPseudo[] = "targetPseudo";
inline constexpr char tier[] = "tier";
inline constexpr char timeLeft[] = "timeLeft";
// The one member that decides how the rest of a message is read, since its value is a name from
// toServer or toClient depending on the direction.
inline constexpr char type[] = "type";
inline constexpr char usingTempPassword[] = "usingTempPassword";
inline constexpr char value[] = "value";
inline constexpr char version[] = "version";
inline constexpr char wasInGame[] = "wasInGame";
inline constexpr char winner[] = "winner";
inline constexpr char winnerId[] = "winnerId";
inline constexpr char won[] = "won";
} // namespace key
// Values of the gameMode member.
namespace gameMode {
// Inside this namespace the bare name coinche means this array and hides the outer namespace,
// though coinche::wire still resolves because a name before :: skips variables. The modes have no
// table, so a third one would need only a new array here.
inline constexpr char coinche[] = "coinche";
inline constexpr char belote[] = "belote";
} // namespace gameMode

// Every request, for the checks that each side's tables cover the contract.
inline constexpr const char* kToServerTypes[] = {
    toServer::acceptFriendRequest,
    toServer::changeEmail,
    toServer::changePassword,
    toServer::changePseudo,
    toServer::createPrivateLobby,
    toServer::deleteAccount,
    toServer::forfeit,
    toServer::forgotPassword,
    toServer::getFriendsList,
    toServer::getGameHistory,
    toServer::getGameReview,
    toServer::getStats,
    toServer::inviteToLobby,
    toServer::joinMatchmaking,
    toServer::joinPrivateLobby,
    toServer::joinTraining,
    toServer::leaveLobby,
    toServer::leaveMatchmaking,
    toServer::lobbyReady,
    toServer::loginAccount,
    toServer::makeBid,
    toServer::playCard,
    toServer::registerName,
    toServer::registerAccount,
    toServer::rehumanize,
    toServer::rejectFriendRequest,
    toServer::removeFriend,
    toServer::reorderLobbyPlayers,
    toServer::requestEmailChangeCode,
    toServer::requestVerificationCode,
    toServer::sendContactMessage,
    toServer::sendEmoji,
    toServer::sendFriendRequest,
    toServer::setAnonymous,
    toServer::setLobbyGameMode,
    toServer::startLobbyGame,
    toServer::updateAvatar,
    toServer::updateBanner,
    toServer::verifyCodeAndChangeEmail,
    toServer::verifyCodeAndRegister,
};
// Every message the server may send.
inline constexpr const char* kToClientTypes[] = {
    toClient::achievementUnlocked,
    toClient::belote,
    toClient::beloteBidRoundChanged,
    toClient::beloteHandComplete,
    toClient::bidMade,
    toClient::botReplacement,
    toClient::cardPlayed,
    toClient::cardsDealt,
    toClient::changeEmailFailed,
    toClient::changeEmailSuccess,
    toClient::changePasswordFailed,
    toClient::changePasswordSuccess,
    toClient::changePseudoFailed,
    toClient::changePseudoSuccess,
    toClient::contactMessageFailed,
    toClient::contactMessageSuccess,
    toClient::dealsRevealed,
    toClient::deleteAccountFailed,
    toClient::deleteAccountSuccess,
    toClient::emojiReaction,
    toClient::error,
    toClient::forgotPasswordFailed,
    toClient::forgotPasswordSuccess,
    toClient::friendRemoved,
    toClient::friendRequestAccepted,
    toClient::friendRequestFailed,
    toClient::friendRequestReceived,
    toClient::friendRequestRejected,
    toClient::friendRequestSent,
    toClient::friendsList,
    toClient::gameFound,
    toClient::gameHistory,
    toClient::gameNoLongerExists,
    toClient::gameOver,
    toClient::gameReview,
    toClient::gameReviewError,
    toClient::gameState,
    toClient::lobbyCreated,
    toClient::lobbyError,
    toClient::lobbyGameStart,
    toClient::lobbyInviteReceived,
    toClient::lobbyInviteSent,
    toClient::lobbyJoined,
    toClient::lobbyRestored,
    toClient::lobbyUpdate,
    toClient::loginAccountFailed,
    toClient::loginAccountSuccess,
    toClient::mancheFinished,
    toClient::matchmakingCountdown,
    toClient::matchmakingStatus,
    toClient::newManche,
    toClient::newMancheAnimation,
    toClient::playerDisconnected,
    toClient::playerForfeited,
    toClient::pliFinished,
    toClient::rebelote,
    toClient::registerAccountFailed,
    toClient::registerAccountSuccess,
    toClient::registered,
    toClient::rehumanizeSuccess,
    toClient::requestEmailChangeCodeFailed,
    toClient::requestEmailChangeCodeSuccess,
    toClient::requestVerificationCodeFailed,
    toClient::requestVerificationCodeSuccess,
    toClient::setAnonymousFailed,
    toClient::setAnonymousSuccess,
    toClient::statsData,
    toClient::surcoincheOffer,
    toClient::surcoincheTimeUpdate,
    toClient::surcoincheTimeout,
    toClient::surcoincheWaiting,
    toClient::surcoincheWaitingUpdate,
    toClient::verifyCodeFailed,
    toClient::verifyEmailChangeFailed,
    toClient::versionError,
};
} // namespace coinche::wire

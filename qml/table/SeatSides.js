// Seats and screen sides of the table (0 south, 1 west, 2 north, 3 east).
// The local player is south and the partner north; with anticlockwise play
// the next seat sits east, so turns go round the screen anticlockwise.
.pragma library

function sideOfSeat(seat, mySeat, anticlockwise) {
    let side = ((seat - mySeat) % 4 + 4) % 4
    if (anticlockwise && (side === 1 || side === 3))
        side = 4 - side
    return side
}

function seatOfSide(side, mySeat, anticlockwise) {
    let s = side
    if (anticlockwise && (s === 1 || s === 3))
        s = 4 - s
    return (s + mySeat) % 4
}

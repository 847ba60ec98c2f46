#pragma once

// The client's settings in a test: QStandardPaths in test mode and the
// client's organisation and application names, so QSettings() and the
// credential store's service name are those of the real client, kept apart
// from the user's own. Called from initTestCase().
void useClientTestSettings();

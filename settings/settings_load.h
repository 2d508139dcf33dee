// Start-up: fills the settings record from the registry in its fixed order,
// loads the glyphs and icon strips, and on the very first start shows the
// note and seeds the subject pretexts.
#pragma once

// Called once, after createSettingsKey and before any window shows data.
void loadSettings();
// Deletes the glyph and icon strip bitmaps loadSettings created.
void FreeSettingsBitmaps();

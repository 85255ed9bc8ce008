#pragma once

// Hands the dialogs of the built field types to the field dispatch.
void RegisterFieldEditors();

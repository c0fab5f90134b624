// Keeps the app library non-empty while the window is being built.

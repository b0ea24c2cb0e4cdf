// Filled in by the widgets.

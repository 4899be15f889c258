"""The game's music, one module per track; each defines PIECE."""

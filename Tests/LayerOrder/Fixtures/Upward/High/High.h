// High.

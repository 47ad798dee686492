// Partner.
